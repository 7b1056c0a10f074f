#pragma once

// The "Abonnements" tab of the accounting section: its cards with their
// totals and filters, the highlight another screen asks for, the card
// actions, the subscription editor and the settings sheet. Owned by the
// accounting section, which hands it "Nouveau" and its settings button.

#include "platform/property.h"
#include "sheets/editor_new_tags.h"

#include <QAbstractListModel>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class AppDataStore;
class SectionServices;
class TagListEditorModel;
class QTimer;
struct RecurringPurchase;
struct SubscriptionCards;
struct SubscriptionCardsShown;
struct TagItem;
namespace SubscriptionRules {
struct SubscriptionForm;
}

Q_MOC_INCLUDE("components/tag_list_editor_model.h")
Q_MOC_INCLUDE("store/app_data_store.h")

// Rows handed to QML: fixed role names, one value per role.
class SubscriptionRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the subscriptions tab.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    SubscriptionRowsModel(QList<QByteArray> roles, QObject *parent = nullptr);
    void setRows(QList<QVariantList> rows);
    // Rows made when first read, for lists of any length: `idOf` names the
    // row at a position (its first role), `make` gives its values.
    void setRowsMadeOnRead(qsizetype count, std::function<QUuid(qsizetype)> idOf,
                           std::function<QVariantList(qsizetype)> make);
    int count() const { return int(m_make ? m_count : m_rows.size()); }
    // The row whose first role (the identifier) is that text, or -1.
    Q_INVOKABLE int rowOf(const QString &id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    const QVariantList &rowAt(qsizetype row) const;

    QList<QByteArray> m_roles;
    QList<QVariantList> m_rows;
    qsizetype m_count = 0;
    std::function<QUuid(qsizetype)> m_idOf;
    std::function<QVariantList(qsizetype)> m_make;
    mutable QHash<qsizetype, QVariantList> m_made;
};

// The editor's fields; the sheet edits them, the tab's state saves them.
class SubscriptionEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the subscriptions tab.")
    VZ_READONLY_PROPERTY(bool, isEditing, setIsEditing, false)
    VZ_PROPERTY(QString, name, setName)
    VZ_PROPERTY(QString, amount, setAmount)
    // "Mensuel", "Trimestriel" or "Annuel".
    VZ_PROPERTY(QString, frequency, setFrequency, QStringLiteral("Mensuel"))
    VZ_PROPERTY(bool, isActive, setIsActive, true)
    VZ_PROPERTY(QString, websiteURL, setWebsiteURL)
    VZ_PROPERTY(QString, description, setDescription)
    VZ_PROPERTY(QString, notes, setNotes)
    VZ_READONLY_PROPERTY(QUrl, logoURL, setLogoURL)
    VZ_READONLY_PROPERTY(QString, brandIconName, setBrandIconName)
    VZ_READONLY_PROPERTY(QDateTime, startDate, setStartDate)
    VZ_READONLY_PROPERTY(bool, hasEndDate, setHasEndDate, false)
    VZ_READONLY_PROPERTY(QDateTime, endDate, setEndDate)
    VZ_READONLY_PROPERTY(QStringList, selectedTagIDs, setSelectedTagIDs)
    VZ_READONLY_PROPERTY(int, editingPausePeriodIdx, setEditingPausePeriodIdx, -1)
    VZ_READONLY_PROPERTY(bool, showAddExceptionalDateInline, setShowAddExceptionalDateInline, false)
    VZ_READONLY_PROPERTY(QDateTime, exDateFormReplacementDate, setExDateFormReplacementDate)
    VZ_READONLY_PROPERTY(bool, showBrandIconPicker, setShowBrandIconPicker, false)
    // Derived texts.
    Q_PROPERTY(QString monthlyCostText READ monthlyCostText NOTIFY derivedChanged)
    Q_PROPERTY(QString yearlyCostText READ yearlyCostText NOTIFY derivedChanged)
    Q_PROPERTY(bool showsCostEquivalents READ showsCostEquivalents NOTIFY derivedChanged)
    // Why the amount typed cannot be saved, shown under its field; "" when it can.
    Q_PROPERTY(QString amountRefusal READ amountRefusal NOTIFY derivedChanged)
    Q_PROPERTY(QString debitSentence READ debitSentence NOTIFY derivedChanged)
    Q_PROPERTY(bool endDateReached READ endDateReached NOTIFY derivedChanged)
    Q_PROPERTY(bool hasLogo READ hasLogo NOTIFY derivedChanged)
    Q_PROPERTY(SubscriptionRowsModel *pauses READ pauses CONSTANT)
    Q_PROPERTY(SubscriptionRowsModel *exceptionalDates READ exceptionalDates CONSTANT)

public:
    explicit SubscriptionEditor(QObject *parent = nullptr);
    ~SubscriptionEditor() override;

    void load(const SubscriptionRules::SubscriptionForm &form, bool editing);
    SubscriptionRules::SubscriptionForm form() const;
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // The pauses after a save added one.
    void setPausePeriodsAfterSave(const SubscriptionRules::SubscriptionForm &form);
    // Whether the logo was picked (and copied) in this editor since it opened.
    bool logoPickedHere() const { return m_logoPickedHere; }
    // Every picture copied into the media folder since the editor opened, for
    // the clean-up when it is left.
    QList<QUrl> takeCopiedLogos() { return std::exchange(m_copiedLogos, {}); }

    QString monthlyCostText() const;
    QString yearlyCostText() const;
    bool showsCostEquivalents() const;
    QString amountRefusal() const;
    QString debitSentence() const;
    bool endDateReached() const;
    bool hasLogo() const { return !logoURL().isEmpty() || !brandIconName().isEmpty(); }
    SubscriptionRowsModel *pauses() const { return m_pauses; }
    SubscriptionRowsModel *exceptionalDates() const { return m_exceptional; }

    // Fields ---------------------------------------------------------------------------
    Q_INVOKABLE void toggleActive() { setIsActive(!isActive()); }
    Q_INVOKABLE void editName(const QString &name);
    Q_INVOKABLE void nameFocusChanged(bool focused);
    Q_INVOKABLE void editAmount(const QString &amount);
    Q_INVOKABLE void pickFrequency(const QString &label);
    Q_INVOKABLE void pickStartDay(int year, int month, int day);
    Q_INVOKABLE void setEndDateTicked(bool ticked);
    Q_INVOKABLE void pickEndDay(int year, int month, int day);
    Q_INVOKABLE void setTagSelection(const QStringList &ids);
    // Logo ------------------------------------------------------------------------------
    Q_INVOKABLE void openBrandIconPicker() { setShowBrandIconPicker(true); }
    Q_INVOKABLE void closeBrandIconPicker() { setShowBrandIconPicker(false); }
    Q_INVOKABLE void selectBrandIcon(const QString &asset);
    // A picture picked or dropped in this editor, already copied into the media folder.
    Q_INVOKABLE void selectLogoFile(const QUrl &url);
    Q_INVOKABLE void removeLogo();
    // Pauses -----------------------------------------------------------------------------
    Q_INVOKABLE void toggleEditingPause(int row);
    Q_INVOKABLE void deletePause(int row);
    Q_INVOKABLE void pickPauseStartDay(int row, int year, int month, int day);
    Q_INVOKABLE void pickPauseEndDay(int row, int year, int month, int day);
    Q_INVOKABLE void setPauseEndNow(int row);
    // Exceptional dates ---------------------------------------------------------------------
    Q_INVOKABLE void openExceptionalDateForm();
    Q_INVOKABLE void cancelExceptionalDateForm() { setShowAddExceptionalDateInline(false); }
    Q_INVOKABLE void pickExceptionalDay(int year, int month, int day);
    // Empty when added; else the message of the "Conflit de date" card.
    Q_INVOKABLE QString addExceptionalPaymentDate();
    Q_INVOKABLE void deleteExceptionalDate(const QString &id);

Q_SIGNALS:
    void derivedChanged();
    // Name, amount or tags changed by the user: the form holds changes.
    void edited();

private:
    QDateTime now() const;
    void refreshRows();
    void proposeBrandIcon(bool onlyWhenMatching);

    struct Lists;
    std::unique_ptr<Lists> m_lists;
    SubscriptionRowsModel *m_pauses;
    SubscriptionRowsModel *m_exceptional;
    std::function<QDateTime()> m_clock;
    std::optional<QString> m_clearedForName;
    bool m_logoPickedHere = false;
    QList<QUrl> m_copiedLogos;
};

class SubscriptionsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the accounting section.")
    Q_PROPERTY(SubscriptionRowsModel *activeCards READ activeCards CONSTANT)
    Q_PROPERTY(SubscriptionRowsModel *inactiveCards READ inactiveCards CONSTANT)
    // Both, the active first, each row naming its group in the role "section"
    // ("Actifs" or "Inactifs"): the one list the tab shows.
    Q_PROPERTY(SubscriptionRowsModel *cards READ cards CONSTANT)
    Q_PROPERTY(SubscriptionEditor *editor READ editor CONSTANT)
    Q_PROPERTY(TagListEditorModel *tagsDraft READ tagsDraft CONSTANT)
    // For the logo picker, which copies a picked picture into the media folder.
    Q_PROPERTY(AppDataStore *store READ store CONSTANT)
    VZ_READONLY_PROPERTY(bool, hasSubscriptions, setHasSubscriptions, false)
    // The settings sheet's save is being written.
    VZ_READONLY_PROPERTY(bool, isSavingSettings, setIsSavingSettings, false)
    VZ_READONLY_PROPERTY(QString, monthlyTotalText, setMonthlyTotalText)
    VZ_READONLY_PROPERTY(QString, yearlyTotalText, setYearlyTotalText)
    VZ_READONLY_PROPERTY(QString, monthlyBadgeKey, setMonthlyBadgeKey)
    VZ_READONLY_PROPERTY(QString, yearlyBadgeKey, setYearlyBadgeKey)
    // What the settings sheet's swatches show: the stored colour, or a choice
    // whose save failed, which the sheet keeps for its « Enregistrer ».
    VZ_READONLY_PROPERTY(QString, settingsMonthlyBadgeKey, setSettingsMonthlyBadgeKey)
    VZ_READONLY_PROPERTY(QString, settingsYearlyBadgeKey, setSettingsYearlyBadgeKey)
    // Tags of the store as tag maps {id, name, colorOption}.
    VZ_READONLY_PROPERTY(QVariantList, tagItems, setTagItems)
    // The editor's: the store's and those created in the editor, stored by its save.
    VZ_READONLY_PROPERTY(QVariantList, editorTagItems, setEditorTagItems)
    // "Mensuel" / "Annuel" chosen by the chips.
    VZ_READONLY_PROPERTY(QStringList, selectedRecurringFrequencyFilter, setSelectedRecurringFrequencyFilter)
    VZ_PROPERTY(QStringList, selectedRecurringTagFilter, setSelectedRecurringTagFilter)
    VZ_PROPERTY(QString, searchText, setSearchText)
    // The card shown with its ring for a moment (the window's one highlight); empty when none.
    Q_PROPERTY(QString highlightedRecurringPurchaseID READ highlightedRecurringPurchaseID NOTIFY highlightChanged)
    // The card another screen named, to be highlighted once the tab shows it; empty when none.
    Q_PROPERTY(QString awaitedHighlightID READ awaitedHighlightID NOTIFY awaitedHighlightChanged)

public:
    SubscriptionsState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~SubscriptionsState() override;

    SubscriptionRowsModel *activeCards() const { return m_active; }
    SubscriptionRowsModel *inactiveCards() const { return m_inactive; }
    SubscriptionRowsModel *cards() const { return m_cards; }
    SubscriptionEditor *editor() const { return m_editor; }
    TagListEditorModel *tagsDraft() const { return m_tagsDraft; }
    AppDataStore *store() const { return m_store; }
    QString highlightedRecurringPurchaseID() const;
    QString awaitedHighlightID() const { return m_awaitedHighlight; }
    void setClock(std::function<QDateTime()> clock);
    // A payment fell due: the cards' next payments move on.
    void paymentsFellDue() { refresh(); }
    // Above this many subscriptions, which cards are shown (and the totals)
    // is worked out on the pool; the cards follow when it is done.
    static constexpr qsizetype workerListSize = 5000;

    // The window's one highlight (the calendar sets it for 1.8 s): set at
    // once, cleared `clearAfterMs` later (a later highlight restarts the clock).
    Q_INVOKABLE void flashRecurringPurchaseHighlight(const QString &id, int clearAfterMs = 1500);
    // "Voir l'abonnement" and the search, once the tab is chosen: awaited
    // until the tab has drawn the card (cardShown), then set for 0.7 s, so
    // that a tab made late still shows it its whole time.
    void highlightAfterSwitch(const QUuid &id);
    // The tab has drawn that card in its view: the awaited highlight starts.
    Q_INVOKABLE void cardShown(const QString &id);
    // The tab goes without having shown the awaited card.
    Q_INVOKABLE void dropAwaitedHighlight();

    // The colour of a badge key in the appearance.
    Q_INVOKABLE QColor badgeColorForKey(const QString &key, bool light) const;
    Q_INVOKABLE QColor quarterlyColor(bool light) const;
    // {key, label} of the nine colours.
    Q_INVOKABLE QStringList badgeColorKeys() const;
    Q_INVOKABLE QString badgeColorLabel(const QString &key) const;

    Q_INVOKABLE void toggleRecurringFrequencyFilter(const QString &label);

    // Card actions ---------------------------------------------------------------------
    Q_INVOKABLE void openNewSubscription();
    Q_INVOKABLE void startEditingRecurringPurchase(const QString &id);
    Q_INVOKABLE void toggleRecurringPause(const QString &id);
    Q_INVOKABLE void openRecurringWebsite(const QString &id);
    Q_INVOKABLE void requestDeletion(const QString &id);

    // Editor --------------------------------------------------------------------------
    // The footer's button: may ask to confirm a moved start day first.
    Q_INVOKABLE void submitRecurringForm();
    // Return in the name field, "Confirmer", the guard's "Enregistrer": false
    // when refused or while a save runs.
    Q_INVOKABLE bool saveRecurringPurchase();
    Q_INVOKABLE void requestCloseEditor();
    // Quick creation of a tag from the editor: chosen at once, stored with the editor's save.
    Q_INVOKABLE void addEditorTags(const QVariantList &tags);
    // "Ajouter" of the exceptional date form; "Conflit de date" when refused.
    Q_INVOKABLE void addExceptionalDate();

    // Settings ------------------------------------------------------------------------
    Q_INVOKABLE void openSettings();
    // Written and saved at once; "Mensuel" or "Annuel".
    Q_INVOKABLE void setBadgeColor(const QString &frequencyLabel, const QString &key);
    Q_INVOKABLE bool saveRecurringSettings();
    Q_INVOKABLE void requestCloseSettings();

    // What the tab shows, for tests.
    QList<QUuid> shownIDs() const;
    std::optional<QUrl> lastOpenedWebsite() const { return m_lastWebsite; }
    void setWebsiteOpener(std::function<void(const QUrl &)> opener) { m_openURL = std::move(opener); }

Q_SIGNALS:
    // The editor's sheet, for a screen to wait on.
    void editorSaved(const QString &id);
    void highlightChanged();
    void awaitedHighlightChanged();

private:
    void refresh();
    void show(const SubscriptionCardsShown &shown);
    QDateTime now() const;
    QString editorSheetKey() const;
    bool saveBusy() const;
    void saveConfirmed(std::function<void()> onSaved = {});
    void refreshEditorTags();
    void editorSheetClosed();
    void refreshSettingsBadges();
    // A colour whose save failed: the store went back, the open sheet keeps it.
    void keepBadgeChoice(RecurringFrequency frequency, const QString &key);

    AppDataStore *m_store;
    SectionServices *m_services;
    SubscriptionRowsModel *m_active;
    SubscriptionRowsModel *m_inactive;
    SubscriptionRowsModel *m_cards;
    SubscriptionEditor *m_editor;
    TagListEditorModel *m_tagsDraft;
    std::function<QDateTime()> m_clock;
    std::function<void(const QUrl &)> m_openURL;
    std::optional<QUuid> m_editingID;
    std::optional<QUrl> m_lastWebsite;
    QString m_awaitedHighlight;
    // The cards shown (their identifiers are read from them).
    std::shared_ptr<const SubscriptionCards> m_shown;
    // The session whose cards are shown, and the last refresh asked for: an
    // older answer of the pool is dropped.
    QUuid m_shownSession;
    quint64 m_refreshAsked = 0;
    // Tags created in the open editor, stored with its save.
    EditorNewTags m_editorNewTags;
    // Badge colours chosen in the open settings sheet that the file did not
    // take, by frequency; stored with the sheet's save, dropped when it closes.
    QHash<int, QString> m_badgeChoices;
};
