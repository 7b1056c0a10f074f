#pragma once

// What the picker sheets and sort menus read from C++: the catalogues, the
// brand logos, the sort orders; quick tag creation; the custom image import;
// the file preview.

#include "components/item_counts.h"
#include "platform/property.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppDataStore;
class QPdfDocument;
Q_MOC_INCLUDE("store/app_data_store.h")

// One stock level chip of the page header.
class StockLevelChipValue
{
    Q_GADGET
    QML_VALUE_TYPE(stockLevelChip)
    Q_PROPERTY(QString raw MEMBER raw)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString tone MEMBER tone)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(bool isSelected MEMBER isSelected)

public:
    QString raw;   // what a click stores: the level's text, empty for "Tous"
    QString title;
    QString tone;  // tag colour name, empty for the accent blue of "Tous"
    int count = 0;
    bool isSelected = false;
};

class Pickers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Pickers(QObject *parent = nullptr);

    // [{name, icons: [{asset, tooltip, logo ("qrc:…" or ""), monogram, color}]}]
    Q_INVOKABLE static QVariantList brandCategories();
    // [{name, icons: [{name, label}]}]
    Q_INVOKABLE static QVariantList stockCategories();
    // [{name, label}]
    Q_INVOKABLE static QVariantList symbolEntries();
    // {asset, logo, monogram, color} of one asset name.
    Q_INVOKABLE static QVariantMap brandLogo(const QString &assetName);
    // [{raw, title, symbol}] in menu order, and the label of a stored text.
    Q_INVOKABLE static QVariantList sortOrderChoices();
    Q_INVOKABLE static QVariantMap sortOrderLabel(const QString &raw);
    // stockLevelChip values: "Tous", "En stock", "Presque épuisé", "En rupture".
    Q_INVOKABLE static QVariantList stockLevelChips(const QString &currentRaw, int total, int inStock,
                                                    int almostOut, int outOfStock);
};

// Quick creation of a tag under a tag list: the list comes from the caller and
// goes back to it through `tagsEdited`; the list is read as RecordViews'
// tag maps ({id, name, colorOption}).
class QuickTagModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    VZ_PROPERTY(QVariantList, tags, setTags)
    VZ_PROPERTY(QString, newName, setNewName)
    VZ_PROPERTY(QString, newColor, setNewColor, QStringLiteral("gray"))
    // Why the last name was refused; emptied by typing.
    VZ_READONLY_PROPERTY(QString, message, setMessage)

public:
    explicit QuickTagModel(QObject *parent = nullptr);
    // Adds the typed name: a new list through `tagsEdited`, the field emptied,
    // the colour kept. Nothing for a blank name; a message for a name in use.
    Q_INVOKABLE bool add();

Q_SIGNALS:
    void tagsEdited(const QVariantList &tags);
};

// A custom picture chosen in the open panel or dropped: kept only when it
// decodes as an image, then copied into the session's media folder (with the
// store set) and handed over through `imported`.
class CustomImageImport : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(AppDataStore *store READ store WRITE setStore NOTIFY storeChanged)
    // Prefix of the copy's name: "tool_logo", "stock_photo", "project_photo", …
    VZ_PROPERTY(QString, purposePrefix, setPurposePrefix)
    VZ_READONLY_PROPERTY(QString, errorText, setErrorText)

public:
    explicit CustomImageImport(QObject *parent = nullptr);

    AppDataStore *store() const;
    void setStore(AppDataStore *store);

    // Checks and imports one file; false (with `errorText`) when refused.
    Q_INVOKABLE bool acceptFile(const QUrl &url);
    // The open panel, images only; a cancel changes nothing.
    Q_INVOKABLE void chooseFile(const QString &title = QString());
    Q_INVOKABLE void clearError() { setErrorText(QString()); }

Q_SIGNALS:
    void storeChanged();
    void imported(const QUrl &url);

private:
    QPointer<AppDataStore> m_store;
};

// What the preview of a file shows: "pdf" pages, an "image", "text", or a
// "message" (missing or unreadable file). The file is read again only when
// the URL changes.
class FilePreviewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    VZ_READONLY_PROPERTY(QString, kind, setKind, QStringLiteral("message"))
    VZ_READONLY_PROPERTY(QString, text, setText)
    VZ_READONLY_PROPERTY(QString, message, setMessage)
    VZ_READONLY_PROPERTY(QString, fileName, setFileName)
    // Times the file was read (the URL changed).
    VZ_READONLY_PROPERTY(int, loadCount, setLoadCount, 0)
    VZ_READONLY_PROPERTY(int, pageCount, setPageCount, 0)

public:
    explicit FilePreviewModel(QObject *parent = nullptr);
    ~FilePreviewModel() override;
    const QUrl &url() const { return m_url; }
    void setUrl(const QUrl &url);

    // A PDF page: its size in points, and drawn at a pixel size.
    Q_INVOKABLE QSizeF pageSize(int page) const;
    QImage renderPage(int page, const QSize &size) const;

    // Text shown for a plain file, at most this many bytes.
    static constexpr qint64 textLimit = 256 * 1024;

Q_SIGNALS:
    void urlChanged();

private:
    void load();
    QUrl m_url;
    QPdfDocument *m_pdf = nullptr;
};

// One page of the PDF a FilePreviewModel shows, drawn on the main thread.
class PdfPageItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FilePreviewModel *preview READ preview WRITE setPreview NOTIFY previewChanged)
    VZ_PROPERTY(int, page, setPage, 0)

public:
    explicit PdfPageItem(QQuickItem *parent = nullptr);
    FilePreviewModel *preview() const { return m_preview; }
    void setPreview(FilePreviewModel *preview);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void previewChanged();

private:
    QPointer<FilePreviewModel> m_preview;
};

// The status dropdown of the documents list: the statuses of the kind shown
// ("Devis", "Facture", or both for the empty kind) as tag maps, and the number
// of documents of that kind in each, following the store.
class DocumentStatusChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(AppDataStore *store READ store WRITE setStore NOTIFY storeChanged)
    VZ_PROPERTY(QString, kind, setKind)
    Q_PROPERTY(QVariantList items READ items NOTIFY choicesChanged)
    Q_PROPERTY(ItemCountsValue counts READ counts NOTIFY choicesChanged)

public:
    explicit DocumentStatusChoices(QObject *parent = nullptr);
    AppDataStore *store() const;
    void setStore(AppDataStore *store);
    QVariantList items() const;
    ItemCountsValue counts() const;

Q_SIGNALS:
    void storeChanged();
    void choicesChanged();

private:
    QPointer<AppDataStore> m_store;
};
