#pragma once

// The help window's content: its sections in sidebar order and each section's
// page as a run of rows that the page view stacks. The texts are fixed French
// wording kept in help_pages.json; nothing here reads the open session.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

struct HelpSectionInfo
{
    QString key;
    QString title;
    QString icon;
};

namespace HelpPages {

// The sixteen sections, from "Premiers pas" to "Mises à jour".
const QList<HelpSectionInfo> &sections();
std::optional<HelpSectionInfo> section(const QString &key);

// The address of the download page, without a scheme (the site's host and "/telecharger").
QString downloadAddress();

// One row of a page. A grid row holds one or two cards side by side; the
// other kinds hold one block. `spacingBefore` is the spacing of the row's
// group (steps 8, bullets 6, card lists 8, badge rows 10, grid rows 10) and is
// 0 on a group's first row.
struct Row
{
    enum class Kind { Header, Subtitle, Separator, Tip, Step, Bullet, Card, GridRow, BadgeRow };
    Kind kind = Kind::Separator;
    QString text;     // subtitle, tip, step, bullet, badge row's text, header's subtitle
    QString icon;     // tip, card, header (the section's emoji)
    QString title;    // card, header (the section's title)
    QString content;  // card
    bool warning = false;
    int num = 0;      // step
    QString badgeStyle; // "blue", "green", "orange", "red", "purple"
    QString secondTitle;
    QString secondIcon;
    QString secondContent;
    bool hasSecond = false;
    int spacingBefore = 0;
};

// The rows of a section's page; empty for an unknown key.
QList<Row> page(const QString &key);

QString kindName(Row::Kind kind);

} // namespace HelpPages

// The sidebar of the help window.
class HelpSectionsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, IconRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The page of one section, row by row.
class HelpPageModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString section READ section WRITE setSection NOTIFY sectionChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        TextRole,
        IconRole,
        TitleRole,
        ContentRole,
        WarningRole,
        NumRole,
        BadgeStyleRole,
        SecondTitleRole,
        SecondIconRole,
        SecondContentRole,
        HasSecondRole,
        SpacingBeforeRole,
    };

    using QAbstractListModel::QAbstractListModel;
    QString section() const { return m_section; }
    void setSection(const QString &key);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sectionChanged();

private:
    QString m_section;
    QList<HelpPages::Row> m_rows;
};
