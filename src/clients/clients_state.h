#pragma once

// The clients section: the list grouped by initial with its cards, the detail
// panel of the selected client (its linked documents, activities and events),
// the contact hand-offs, and the client form, also opened over another form to
// add a client there (the client picker's "Nouveau client").

#include "clients/client_values.h"
#include "components/item_counts.h"
#include "platform/property.h"
#include "section/section_state.h"

#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class ClientForm;
class ClientListRows;
class RecordFormSheet;
struct ClientItem;

Q_MOC_INCLUDE("clients/client_form.h")
Q_MOC_INCLUDE("clients/client_list_rows.h")

class ClientsState : public SectionState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the main view.")
    Q_PROPERTY(ClientForm *form READ form CONSTANT)
    Q_PROPERTY(ClientListRows *rows READ rows CONSTANT)
    // Upper-case identifier text of the client shown in the detail panel; empty for none.
    VZ_READONLY_PROPERTY(QString, selectedClientID, setSelectedClientIDText)
    // The one open section of the detail panel ("general", "contacts", …); empty for none.
    VZ_PROPERTY(QString, openClientSection, setOpenClientSection)
    VZ_PROPERTY(QString, clientActivitiesSubTab, setClientActivitiesSubTab, QStringLiteral("active"))
    // Changes whenever something the panel or the cards read changes.
    VZ_READONLY_PROPERTY(int, revision, setRevision, 0)
    Q_PROPERTY(bool hasClients READ hasClients NOTIFY revisionChanged)
    // Tag maps of the session's client tags, and their counts over every client.
    Q_PROPERTY(QVariantList tagItems READ tagItems NOTIFY revisionChanged)
    Q_PROPERTY(ItemCountsValue tagCounts READ tagCounts NOTIFY revisionChanged)

public:
    // Opens a URL with the desktop's handler; false when none took it.
    using UrlOpener = std::function<bool(const QUrl &)>;

    ClientsState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~ClientsState() override;

    QUrl pageSource() const override;

    ClientForm *form() const { return m_form; }
    ClientListRows *rows() const { return m_rows; }
    bool hasClients() const;
    QVariantList tagItems() const;
    ItemCountsValue tagCounts() const;

    std::optional<QUuid> selectedClient() const { return m_selected; }
    Q_INVOKABLE void selectClient(const QString &clientID);
    void selectClient(const std::optional<QUuid> &id);
    Q_INVOKABLE void closeClientDetail();
    // Opening the open section closes it; another opens alone.
    Q_INVOKABLE void toggleSection(const QString &key);

    // Everything the detail panel shows of a client (an empty value for none).
    Q_INVOKABLE ClientDetailValue detail(const QString &clientID) const;

    // The forms.
    Q_INVOKABLE void openNewClientForm();
    Q_INVOKABLE void startEditingClient(const QString &clientID);
    // The new-client form over the sheet `parentKey` (at the bottom of the
    // chain when empty); `created` receives the new client's identifier once,
    // and is dropped when the form closes without creating one.
    QString openQuickAddClient(const QString &parentKey, std::function<void(const QUuid &)> created);

    // The actions of the panel.
    Q_INVOKABLE bool emailClient(const QString &clientID);
    // The number as "tel:" when the desktop takes it; else it is copied with a toast.
    Q_INVOKABLE bool messageClient(const QString &clientID);
    Q_INVOKABLE void requestDeletion(const QString &clientID);
    Q_INVOKABLE void openLinkedDocument(const QString &documentID);
    Q_INVOKABLE void openLinkedProject(const QString &projectID);

    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

private:
    std::optional<ClientItem> client(const QString &clientID) const;
    void refresh();
    bool saveClientForm();

    ClientForm *m_form;
    ClientListRows *m_rows;
    std::optional<QUuid> m_selected;
    UrlOpener m_openUrl;
    QString m_quickAddSheetKey;
    RecordFormSheet *m_sheet;
    std::function<void(const QUuid &)> m_quickAddCallback;
};
