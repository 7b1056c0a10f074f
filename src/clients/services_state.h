#pragma once

// The catalogue section: the services list with its cards, the detail panel
// of the selected service (also shown in the service popup), and the service
// form.

#include "clients/client_values.h"
#include "components/item_counts.h"
#include "platform/property.h"
#include "section/section_state.h"

#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class RecordFormSheet;
class ServiceForm;
struct ServiceItem;

Q_MOC_INCLUDE("clients/service_form.h")

class ServicesState : public SectionState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the main view.")
    Q_PROPERTY(ServiceForm *form READ form CONSTANT)
    VZ_READONLY_PROPERTY(QString, selectedServiceID, setSelectedServiceIDText)
    VZ_PROPERTY(QString, openServiceSection, setOpenServiceSection)
    VZ_READONLY_PROPERTY(int, revision, setRevision, 0)
    Q_PROPERTY(bool hasServices READ hasServices NOTIFY revisionChanged)
    Q_PROPERTY(QVariantList tagItems READ tagItems NOTIFY revisionChanged)
    Q_PROPERTY(ItemCountsValue tagCounts READ tagCounts NOTIFY revisionChanged)

public:
    ServicesState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~ServicesState() override;

    QUrl pageSource() const override;

    ServiceForm *form() const { return m_form; }
    bool hasServices() const;
    QVariantList tagItems() const;
    ItemCountsValue tagCounts() const;

    Q_INVOKABLE void selectService(const QString &serviceID);
    void selectService(const std::optional<QUuid> &id);
    Q_INVOKABLE void closeServiceDetail();
    Q_INVOKABLE void toggleSection(const QString &key);

    // What the panel shows (an empty value for none).
    Q_INVOKABLE ServiceDetailValue detail(const QString &serviceID) const;
    // The tags of a card, in the order of the tag list.
    Q_INVOKABLE QVariantList cardTags(const QString &serviceID) const;

    Q_INVOKABLE void openNewServiceForm();
    Q_INVOKABLE void startEditingService(const QString &serviceID);
    Q_INVOKABLE void requestDeletion(const QString &serviceID);
    // The service in a popup over the sheets; empty key when none has that identifier.
    Q_INVOKABLE QString openServicePopup(const QString &serviceID);
    Q_INVOKABLE void closeServicePopup(const QString &key);

private:
    std::optional<ServiceItem> service(const QString &serviceID) const;
    void refresh();
    bool saveServiceForm();

    ServiceForm *m_form;
    std::optional<QUuid> m_selected;
    RecordFormSheet *m_sheet;
};
