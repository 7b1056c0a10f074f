#pragma once

// Every kind of sheet the main window presents: its size, whether closing it
// asks before unsaved changes are lost, and the QML component that draws its
// content. A section plugs its editor in from its own folder:
//
//   SheetRegistry::instance().setContent(QStringLiteral("projectForm"),
//       QUrl(QStringLiteral("qrc:/VelbraZevi/projects/qml/ProjectFormSheet.qml")));
//
// A kind without content shows a placeholder that says so.

#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

struct SheetKindInfo
{
    // How closing asks: never; when the guard says the sheet holds changes;
    // always (the document editor).
    enum class Guard { none, onChanges, always };

    QString kind;
    // What the sheet is, for the placeholder ("Formulaire d'activité").
    QString title;
    Guard guard = Guard::none;
    // Sizes in points; a negative value leaves the bound unset.
    qreal minWidth = -1;
    qreal idealWidth = -1;
    qreal maxWidth = -1;
    qreal minHeight = -1;
    qreal idealHeight = -1;
    qreal maxHeight = -1;
    // Empty: the placeholder.
    QUrl content;
};

class SheetRegistry
{
public:
    static SheetRegistry &instance();

    // Nothing for an unknown kind.
    const SheetKindInfo *kindInfo(const QString &kind) const;
    QStringList kinds() const { return m_order; }
    // Adds a kind, or replaces the one of that name.
    void registerKind(const SheetKindInfo &kindInfo);
    // The content of a kind; false for an unknown kind.
    bool setContent(const QString &kind, const QUrl &content);

    // The size of a sheet: its ideal size (else its minimum, else the content's
    // own size) kept within its bounds, then within the room available.
    static QSizeF resolvedSize(const SheetKindInfo &kindInfo, const QSizeF &contentSize, const QSizeF &available);

    static QUrl placeholderContent();

    // Pieces drawn inside a sheet by another section ("documentPage": the page
    // of a document, given `documentID`); empty until registered.
    void setPartContent(const QString &part, const QUrl &content) { m_parts.insert(part, content); }
    QUrl partContent(const QString &part) const { return m_parts.value(part); }

private:
    SheetRegistry();

    QHash<QString, SheetKindInfo> m_kinds;
    QStringList m_order;
    QHash<QString, QUrl> m_parts;
};
