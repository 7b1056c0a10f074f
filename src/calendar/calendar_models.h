#pragma once

// What the calendar page draws, as typed values: the cells of the month grid,
// the rows of the day list and of the upcoming list, the detail of an entry.
// The list models hold one value per row under the role of its name ("cell",
// "entry").

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One pill of a day cell.
class CalendarPillValue
{
    Q_GADGET
    QML_VALUE_TYPE(calendarPill)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString colorHex MEMBER colorHex)

public:
    QString title;
    QString colorHex;
    bool operator==(const CalendarPillValue &) const = default;
};

// One cell of the month grid; a blank cell has no day.
class CalendarCellValue
{
    Q_GADGET
    QML_VALUE_TYPE(calendarCell)
    Q_PROPERTY(bool isBlank MEMBER isBlank)
    Q_PROPERTY(int dayNumber MEMBER dayNumber)
    Q_PROPERTY(QString dayKey MEMBER dayKey)
    Q_PROPERTY(bool isToday MEMBER isToday)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
    Q_PROPERTY(int entryCount MEMBER entryCount)
    // calendarPill values, the first ones that fit.
    Q_PROPERTY(QVariantList pills MEMBER pills)
    // "+3", empty when everything fits.
    Q_PROPERTY(QString overflowText MEMBER overflowText)

public:
    bool isBlank = true;
    int dayNumber = 0;
    QString dayKey;
    bool isToday = false;
    bool isSelected = false;
    int entryCount = 0;
    QVariantList pills;
    QString overflowText;
    bool operator==(const CalendarCellValue &) const = default;
};

// An entry gathered under another (an activity's events).
class CalendarSubEntryValue
{
    Q_GADGET
    QML_VALUE_TYPE(calendarSubEntry)
    Q_PROPERTY(QString parentID MEMBER parentID)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString colorHex MEMBER colorHex)
    // "04 juin".
    Q_PROPERTY(QString dateText MEMBER dateText)

public:
    QString parentID;
    int index = 0;
    QString title;
    QString colorHex;
    QString dateText;
    bool operator==(const CalendarSubEntryValue &) const = default;
};

// One row of the day list or of the upcoming list.
class CalendarEntryValue
{
    Q_GADGET
    QML_VALUE_TYPE(calendarEntry)
    Q_PROPERTY(QString entryID MEMBER entryID)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString colorHex MEMBER colorHex)
    // The amount in euros, empty when there is none or it is not above 0.
    Q_PROPERTY(QString amountText MEMBER amountText)
    // "04/06/26" in the upcoming list, empty in the day list.
    Q_PROPERTY(QString dateText MEMBER dateText)
    Q_PROPERTY(bool hasSubEntries MEMBER hasSubEntries)
    Q_PROPERTY(bool isFolded MEMBER isFolded)
    // "chevron.up", "chevron.down" or "chevron.right".
    Q_PROPERTY(QString chevron MEMBER chevron)
    Q_PROPERTY(qreal chevronOpacity MEMBER chevronOpacity)
    // calendarSubEntry values, shown while unfolded.
    Q_PROPERTY(QVariantList subEntries MEMBER subEntries)

public:
    QString entryID;
    QString title;
    QString subtitle;
    QString colorHex;
    QString amountText;
    QString dateText;
    bool hasSubEntries = false;
    bool isFolded = true;
    QString chevron;
    qreal chevronOpacity = 0.4;
    QVariantList subEntries;
    bool operator==(const CalendarEntryValue &) const = default;
};

// A record a personal event is linked to, in its detail.
class CalendarLinkValue
{
    Q_GADGET
    QML_VALUE_TYPE(calendarLink)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QColor tint MEMBER tint)
    Q_PROPERTY(QString title MEMBER title)

public:
    QString symbol;
    QColor tint;
    QString title;
    bool operator==(const CalendarLinkValue &) const = default;
};

// The detail pane of the entry shown.
class CalendarEventDetail
{
    Q_GADGET
    QML_VALUE_TYPE(calendarEventDetail)
    Q_PROPERTY(bool isPresent MEMBER isPresent)
    Q_PROPERTY(QString kindLabel MEMBER kindLabel)
    Q_PROPERTY(QString colorHex MEMBER colorHex)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString dateText MEMBER dateText)
    // The hour of an activity's event, else empty.
    Q_PROPERTY(QString timeText MEMBER timeText)
    Q_PROPERTY(QString location MEMBER location)
    Q_PROPERTY(QString reminderText MEMBER reminderText)
    Q_PROPERTY(QString repetitionText MEMBER repetitionText)
    Q_PROPERTY(QString notes MEMBER notes)
    // calendarLink values: clients, then activities, then documents.
    Q_PROPERTY(QVariantList links MEMBER links)
    Q_PROPERTY(QString amountText MEMBER amountText)
    // "Supprimer" and "Modifier" of a personal event.
    Q_PROPERTY(bool isPersonal MEMBER isPersonal)
    // "Ouvrir dans …", empty for a personal event.
    Q_PROPERTY(QString openLabel MEMBER openLabel)

public:
    bool isPresent = false;
    QString kindLabel;
    QString colorHex;
    QString title;
    QString dateText;
    QString timeText;
    QString location;
    QString reminderText;
    QString repetitionText;
    QString notes;
    QVariantList links;
    QString amountText;
    bool isPersonal = false;
    QString openLabel;
    bool operator==(const CalendarEventDetail &) const = default;
};

class CalendarCellModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { CellRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setCells(const QList<CalendarCellValue> &cells);
    const QList<CalendarCellValue> &cells() const { return m_cells; }

Q_SIGNALS:
    void countChanged();

private:
    QList<CalendarCellValue> m_cells;
};

class CalendarEntryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // The rows a view shows are the first `limit` entries (all while it is 0);
    // `total` counts them all.
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int total READ total NOTIFY countChanged)

public:
    enum Role { EntryRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setEntries(const QList<CalendarEntryValue> &entries);
    const QList<CalendarEntryValue> &entries() const { return m_entries; }
    int limit() const { return m_limit; }
    void setLimit(int limit);
    int total() const { return int(m_entries.size()); }

Q_SIGNALS:
    void countChanged();
    void limitChanged();

private:
    int shownCount(int limit) const;

    QList<CalendarEntryValue> m_entries;
    int m_limit = 0;
};
