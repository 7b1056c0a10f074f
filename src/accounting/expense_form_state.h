#pragma once

// The fields of both expense sheets as QML edits them: one ExpenseForm held as
// observable properties, the total rule run on each change of the unit price,
// the quantity or the shipping, and the dirty flag that compares every field
// with the form as the sheet opened.

#include "accounting/expense_form.h"
#include "components/classification_choices.h"
#include "platform/property.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppDataStore;

class ExpenseFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the accounting section.")
    // "stock" or "custom".
    Q_PROPERTY(QString creationTarget READ creationTarget NOTIFY formChanged)
    // Empty: none.
    Q_PROPERTY(QString linkedStockID READ linkedStockID NOTIFY formChanged)
    Q_PROPERTY(QString customProductName READ customProductName WRITE setCustomProductName NOTIFY formChanged)
    Q_PROPERTY(bool hasQuantity READ hasQuantity WRITE setHasQuantity NOTIFY formChanged)
    Q_PROPERTY(int quantity READ quantity WRITE setQuantity NOTIFY formChanged)
    Q_PROPERTY(QString supplier READ supplier WRITE setSupplier NOTIFY formChanged)
    // [{id, label, value}]
    Q_PROPERTY(QVariantList characteristics READ characteristics NOTIFY formChanged)
    Q_PROPERTY(QString priceHTStr READ priceHTStr WRITE setPriceHTStr NOTIFY formChanged)
    Q_PROPERTY(QString unitPriceStr READ unitPriceStr WRITE setUnitPriceStr NOTIFY formChanged)
    Q_PROPERTY(QString shippingStr READ shippingStr WRITE setShippingStr NOTIFY formChanged)
    Q_PROPERTY(QString priceTTC READ priceTTC WRITE setPriceTTC NOTIFY formChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY formChanged)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY formChanged)
    Q_PROPERTY(QStringList selectedTagIDs READ selectedTagIDs WRITE setSelectedTagIDs NOTIFY formChanged)
    Q_PROPERTY(QStringList selectedCategoryIDs READ selectedCategoryIDs WRITE setSelectedCategoryIDs NOTIFY formChanged)
    Q_PROPERTY(QStringList selectedSubCategoryIDs READ selectedSubCategoryIDs WRITE setSelectedSubCategoryIDs
                   NOTIFY formChanged)
    Q_PROPERTY(QStringList selectedSubTagIDs READ selectedSubTagIDs WRITE setSelectedSubTagIDs NOTIFY formChanged)
    Q_PROPERTY(bool wantsCreateLinkedProduct READ wantsCreateLinkedProduct WRITE setWantsCreateLinkedProduct
                   NOTIFY formChanged)
    Q_PROPERTY(bool totalIsComputed READ totalIsComputed NOTIFY formChanged)
    Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY formChanged)
    // Any field differs from the form as the sheet opened.
    Q_PROPERTY(bool isDirty READ isDirty NOTIFY formChanged)
    // The key of the open section of the sheet; empty when all are closed.
    VZ_PROPERTY(QString, openSection, setOpenSection)

public:
    // `store` gives the stock's classification and products; it outlives the form.
    explicit ExpenseFormState(const AppDataStore *store, QObject *parent = nullptr);

    const ExpenseForm &form() const { return m_form; }
    // Loads a form and takes it as the original the dirty flag compares with.
    void load(const ExpenseForm &form);

    QString creationTarget() const;
    QString linkedStockID() const;
    QString customProductName() const { return m_form.customProductName; }
    void setCustomProductName(const QString &value);
    bool hasQuantity() const { return m_form.quantity.has_value(); }
    // On: quantity 1; off: none (the unit price text stays).
    void setHasQuantity(bool on);
    int quantity() const { return int(m_form.quantity.value_or(0)); }
    // From 1 to 100000.
    void setQuantity(int value);
    QString supplier() const { return m_form.supplier; }
    void setSupplier(const QString &value);
    QVariantList characteristics() const;
    QString priceHTStr() const { return m_form.priceHTStr; }
    void setPriceHTStr(const QString &value);
    QString unitPriceStr() const { return m_form.unitPriceStr; }
    void setUnitPriceStr(const QString &value);
    QString shippingStr() const { return m_form.shippingStr; }
    void setShippingStr(const QString &value);
    QString priceTTC() const { return m_form.priceTTC; }
    void setPriceTTC(const QString &value);
    QString notes() const { return m_form.notes; }
    void setNotes(const QString &value);
    QDateTime date() const { return m_form.date; }
    void setDate(const QDateTime &value);
    QStringList selectedTagIDs() const;
    // Drops the sub-tags left without a chosen parent tag.
    void setSelectedTagIDs(const QStringList &ids);
    QStringList selectedCategoryIDs() const;
    // Adds the tags of a newly chosen category, drops the sub-categories left
    // without a chosen parent, then runs the tag upkeep.
    void setSelectedCategoryIDs(const QStringList &ids);
    QStringList selectedSubCategoryIDs() const;
    void setSelectedSubCategoryIDs(const QStringList &ids);
    QStringList selectedSubTagIDs() const;
    void setSelectedSubTagIDs(const QStringList &ids);
    // What the four pickers of "Catégories & tags" offer for the current choices.
    Q_INVOKABLE ClassificationChoicesValue classificationChoices() const;
    bool wantsCreateLinkedProduct() const { return m_form.wantsCreateLinkedProduct; }
    void setWantsCreateLinkedProduct(bool on);
    bool totalIsComputed() const { return ExpenseForms::totalIsComputed(m_form); }
    QString totalLabel() const;
    bool isDirty() const { return m_form != m_original; }

    // A target chip: "stock" clears the name and the product, "custom" only the product.
    Q_INVOKABLE void selectTarget(const QString &kind);
    // The stock picker: copies quantity, categories, tags, notes and
    // characteristics of the chosen item ("" for "Aucun" changes nothing).
    void selectStockItem(const QString &id, const QList<StockItem> &stockItems);
    Q_INVOKABLE void addCharacteristic();
    Q_INVOKABLE void removeCharacteristic(int index);
    Q_INVOKABLE void setCharacteristic(int index, const QString &label, const QString &value);
    // Opens that section and closes the open one; the open one closes.
    Q_INVOKABLE void toggleSection(const QString &key);
    // What an amount field shows under its text: why it cannot be saved, or "".
    Q_INVOKABLE QString amountRefusal(const QString &text) const { return ExpenseForms::amountRefusal(text); }
    // The date as "jj/mm/aaaa" and back (the time of day is kept).
    Q_INVOKABLE QString dateText() const;
    Q_INVOKABLE bool setDateText(const QString &text);

Q_SIGNALS:
    void formChanged();

private:
    template<typename Change>
    void change(Change &&change, bool recompute = false);

    ExpenseForms::StockClassification classification() const;

    const AppDataStore *m_store = nullptr;
    ExpenseForm m_form;
    ExpenseForm m_original;
};
