import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One line of the document: its header (chevron, kind, label, title, delete)
// and, while open, the fields of its kind. Fields show the stored value while
// they are not being typed in, so typing "12," is not rewritten under the cursor.
Rectangle {
    id: root
    objectName: "documentLineCard"
    required property DocumentEditor editor
    required property int index
    required property string lineKind
    required property string label
    required property string title
    required property string details
    required property string priceText
    required property string quantityText
    required property real tvaRate
    required property string tvaLabel
    required property bool offered
    required property bool lineDiscountEnabled
    required property bool lineDiscountIsPercent
    required property string lineDiscountText
    required property bool discountIsPercent
    required property int prestationType
    required property string catalogTitle
    required property bool linked
    required property bool expanded
    required property bool showsTotals
    required property string totalsText
    required property string priceRefusal
    required property string quantityRefusal
    required property string lineDiscountRefusal
    property bool servicesOnly: false

    Layout.fillWidth: true
    visible: !servicesOnly || lineKind === "service"
    implicitHeight: visible ? column.implicitHeight : 0
    radius: 16
    color: Appearance.subtleFill

    component Field: TextField {
        id: field
        property string stored: ""
        // A refused text stays in the field until it is corrected.
        property string refusal: ""
        Layout.fillWidth: true
        font.pixelSize: 13
        Binding on text { value: field.stored; when: !field.activeFocus && field.refusal === ""; restoreMode: Binding.RestoreNone }
    }
    component Refusal: Text {
        textFormat: Text.PlainText
        objectName: "numberRefusal"
        Layout.fillWidth: true
        visible: text.length > 0
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Appearance.systemRed
    }
    component Caption: Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Appearance.secondaryTextColor
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 10
            AbstractButton {
                id: header
                objectName: "lineHeader"
                Layout.fillWidth: true
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: clicked()
                Accessible.name: root.label
                implicitHeight: headerRow.implicitHeight + 4
                onClicked: root.editor.toggleLine(root.index)
                contentItem: RowLayout {
                    id: headerRow
                    spacing: 8
                    SymbolIcon {
                        Layout.preferredWidth: 14
                        symbol: root.expanded ? "chevron.down" : "chevron.right"
                        size: 11
                        color: Appearance.primaryTextColor
                        opacity: 0.5
                    }
                    SymbolIcon {
                        symbol: root.lineKind === "discount" ? "tag" : root.lineKind === "deposit" ? "creditcard" : "bag"
                        size: 11
                        color: root.lineKind === "discount" ? Appearance.systemOrange
                             : root.lineKind === "deposit" ? Qt.rgba(0.2, 0.5, 1, 1) : Appearance.primaryTextColor
                    }
                    Text {
                        objectName: "lineLabel"
                        text: root.label
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        color: Appearance.primaryTextColor
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: root.title.trim().length > 0
                        text: root.title.trim()
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 12
                        color: Appearance.secondaryTextColor
                    }
                    Item { Layout.fillWidth: true; visible: root.title.trim().length === 0 }
                }
                background: Rectangle { radius: 6; color: "transparent"; border.width: header.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
            }
            AbstractButton {
                objectName: "lineDeleteButton"
                visible: root.editor.canRemoveLines
                Accessible.name: "Supprimer la ligne"
                implicitWidth: 26
                implicitHeight: 26
                onClicked: root.editor.removeLine(root.index)
                contentItem: Item {}
                background: Rectangle {
                    radius: 7
                    color: parent.hovered ? Qt.rgba(1, 0.2, 0.2, 0.15) : Appearance.subtleFill
                    SymbolIcon { anchors.centerIn: parent; symbol: "trash"; size: 12; color: Appearance.systemRed }
                }
            }
        }

        ColumnLayout {
            visible: root.expanded
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 14
            spacing: 10
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Appearance.secondaryTextColor; opacity: 0.4 }

            // Service line -------------------------------------------------------------
            ColumnLayout {
                visible: root.lineKind === "service"
                Layout.fillWidth: true
                spacing: 10
                Field {
                    objectName: "lineTitleField"
                    placeholderText: "Titre de la prestation"
                    stored: root.title
                    onTextEdited: root.editor.setLineText(root.index, "title", text)
                }
                AbstractButton {
                    id: catalogButton
                    objectName: "catalogButton"
                    Layout.fillWidth: true
                    focusPolicy: Qt.StrongFocus
                    Keys.onReturnPressed: clicked()
                    implicitHeight: 30
                    onClicked: catalog.open()
                    contentItem: RowLayout {
                        spacing: 4
                        Text {
                            Layout.fillWidth: true
                            text: root.catalogTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            color: root.linked ? Appearance.primaryTextColor : Appearance.secondaryTextColor
                        }
                        SymbolIcon { symbol: "chevron.up.chevron.down"; size: 10; color: Appearance.secondaryTextColor }
                    }
                    leftPadding: 10
                    rightPadding: 10
                    background: Rectangle { radius: 8; color: Appearance.subtleFill; border.width: catalogButton.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
                    CatalogPickerPopup {
                        id: catalog
                        editor: root.editor
                        position: root.index
                        y: catalogButton.height + 4
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Caption { text: "Type de prestation (URSSAF)"; font.pixelSize: 10; font.weight: Font.DemiBold }
                    PlainComboBox {
                        objectName: "prestationTypeBox"
                        Layout.fillWidth: true
                        model: root.editor.prestationTypeLabels()
                        currentIndex: root.prestationType
                        onActivated: (i) => root.editor.setLinePrestationType(root.index, i)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Caption {
                        text: "Description"
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Appearance.primaryTextColor
                        opacity: 0.8
                    }
                    TabbingTextArea {
                        id: detailsArea
                        objectName: "lineDetailsField"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 80
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 13
                        placeholderText: "Détails de la prestation"
                        background: Rectangle {
                            radius: 6
                            color: root.palette.base
                            border.width: detailsArea.activeFocus ? 2 : 1
                            border.color: detailsArea.activeFocus ? Appearance.accentColor : root.palette.mid
                        }
                        Binding on text { value: root.details; when: !detailsArea.activeFocus; restoreMode: Binding.RestoreNone }
                        onTextChanged: if (activeFocus) root.editor.setLineText(root.index, "details", text)
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignBottom
                        spacing: 4
                        Field {
                            objectName: "linePriceField"
                            Layout.fillWidth: true
                            placeholderText: "Prix unitaire HT"
                            stored: root.priceText
                            refusal: root.priceRefusal
                            onTextEdited: root.editor.setLineNumber(root.index, "price", text)
                        }
                        Refusal { text: root.priceRefusal }
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.preferredWidth: 80
                        Caption { text: "Quantité"; font.pixelSize: 10; font.weight: Font.Medium }
                        Field {
                            objectName: "lineQuantityField"
                            Layout.preferredWidth: 80
                            placeholderText: "1"
                            stored: root.quantityText
                            refusal: root.quantityRefusal
                            onTextEdited: root.editor.setLineNumber(root.index, "quantity", text)
                        }
                        Refusal { text: root.quantityRefusal }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Caption { Layout.fillWidth: false; text: "TVA" }
                    PlainComboBox {
                        id: vatBox
                        objectName: "lineVatBox"
                        readonly property var rates: root.editor.vatRates()
                        model: rates.map(r => r.label)
                        currentIndex: rates.findIndex(r => r.rate === root.tvaRate)
                        onActivated: (i) => root.editor.setLineVatRate(root.index, rates[i].rate)
                    }
                    Item { Layout.fillWidth: true }
                    CheckBox {
                        objectName: "lineOfferedBox"
                        text: "Offert"
                        checked: root.offered
                        onToggled: root.editor.setLineFlag(root.index, "offered", checked)
                    }
                }
                RowLayout {
                    visible: !root.offered
                    Layout.fillWidth: true
                    spacing: 12
                    AppSwitch {
                        objectName: "lineDiscountSwitch"
                        text: "Remise"
                        checked: root.lineDiscountEnabled
                        onToggled: root.editor.setLineFlag(root.index, "lineDiscountEnabled", checked)
                    }
                    Field {
                        visible: root.lineDiscountEnabled
                        objectName: "lineDiscountField"
                        placeholderText: root.lineDiscountIsPercent ? "Ex : 10" : "Ex : 50"
                        stored: root.lineDiscountText
                        refusal: root.lineDiscountRefusal
                        onTextEdited: root.editor.setLineNumber(root.index, "lineDiscount", text)
                    }
                    Refusal { text: root.lineDiscountRefusal }
                    ModeSegments {
                        visible: root.lineDiscountEnabled
                        percent: root.lineDiscountIsPercent
                        onChosen: (value) => root.editor.setLineFlag(root.index, "lineDiscountIsPercent", value)
                    }
                }
                Text {
                    objectName: "lineTotals"
                    visible: root.showsTotals
                    Layout.fillWidth: true
                    text: root.totalsText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
            }

            // Discount line ------------------------------------------------------------
            ColumnLayout {
                visible: root.lineKind === "discount"
                Layout.fillWidth: true
                spacing: 10
                Field {
                    placeholderText: "Libellé de la remise (ex : Remise fidélité)"
                    stored: root.title
                    onTextEdited: root.editor.setLineText(root.index, "title", text)
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Field {
                        objectName: "discountValueField"
                        placeholderText: root.discountIsPercent ? "Pourcentage (%)" : "Montant (€)"
                        stored: root.priceText
                        refusal: root.priceRefusal
                        onTextEdited: root.editor.setLineNumber(root.index, "price", text)
                    }
                    Refusal { text: root.priceRefusal }
                    ModeSegments {
                        percent: root.discountIsPercent
                        onChosen: (value) => root.editor.setLineFlag(root.index, "discountIsPercent", value)
                    }
                }
                Caption { text: "La remise s'applique sur le total TTC de toutes les prestations." }
            }

            // Deposit line ---------------------------------------------------------------
            ColumnLayout {
                visible: root.lineKind === "deposit"
                Layout.fillWidth: true
                spacing: 10
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Field {
                        placeholderText: "Libellé (ex : Acompte versé le 12 avril)"
                        stored: root.title
                        onTextEdited: root.editor.setLineText(root.index, "title", text)
                    }
                    Caption { text: "Ce libellé est affiché à titre informatif dans la fiche — il n'apparaît pas dans le PDF." }
                }
                Field {
                    objectName: "depositAmountField"
                    placeholderText: "Montant versé (€)"
                    stored: root.priceText
                    refusal: root.priceRefusal
                    onTextEdited: root.editor.setLineNumber(root.index, "price", text)
                }
                Refusal { text: root.priceRefusal }
                Caption { text: "L'acompte est déduit du total à payer. Utilisez cette ligne pour indiquer un versement déjà reçu." }
            }
        }
    }

    // "€" or "%": the meaning of a discount value.
    component ModeSegments: Row {
        id: segments
        property bool percent: false
        signal chosen(bool value)
        Repeater {
            model: [false, true]
            AbstractButton {
                required property bool modelData
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: clicked()
                implicitWidth: 50
                implicitHeight: 28
                onClicked: segments.chosen(modelData)
                contentItem: Text {
                    text: parent.modelData ? "%" : "€"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Appearance.primaryTextColor
                }
                background: Rectangle {
                    radius: 7
                    color: parent.modelData === segments.percent ? Qt.rgba(Appearance.accentColor.r, Appearance.accentColor.g, Appearance.accentColor.b, 0.22) : Appearance.subtleFill
                    border.width: parent.visualFocus ? 2 : 0
                    border.color: Appearance.accentColor
                }
            }
        }
    }
}
