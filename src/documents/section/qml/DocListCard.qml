import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import VelbraZevi

// One quote or invoice of the list; a press opens it in the detail panel.
FocusScope {
    id: root
    required property DocumentsState docs
    required property string recordID
    property string searchText: ""
    property bool isDataLoaded: true
    // The record just opened from elsewhere draws its ring.
    property string highlightedID: ""
    readonly property documentCard card: { root.docs.revision; return root.docs.card(root.recordID) }
    readonly property bool isSelected: root.docs.selectedDocumentID === root.recordID
    signal activated()

    objectName: "documentCard_" + card.number
    activeFocusOnTab: true
    implicitHeight: content.implicitHeight + 32
    Keys.onSpacePressed: root.activated()
    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: Appearance.isLight ? Qt.rgba(0, 0, 0, root.isSelected ? 0.10 : 0.04)
                                  : Qt.rgba(1, 1, 1, root.isSelected ? 0.12 : 0.05)
        SpotlightHighlightBorder { recordID: root.recordID; highlightedID: root.highlightedID; cornerRadius: 20 }
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        radius: 22
        color: "transparent"
        border.width: 2
        border.color: Appearance.accentColor
        visible: root.activeFocus
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 42
            Layout.preferredHeight: 42
            radius: 12
            color: Appearance.subtleFill
            SymbolIcon {
                anchors.centerIn: parent
                symbol: root.card.isInvoice ? "doc.plaintext" : "doc.text"
                size: 18
                color: Appearance.primaryTextColor
                opacity: 0.75
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                HighlightedText {
                    objectName: "cardNumber"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 40
                    title: root.card.number
                    query: root.searchText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                SymbolIcon {
                    objectName: "pendingDepositMark"
                    visible: root.card.pendingDeposit
                    symbol: "exclamationmark.circle.fill"
                    size: 14
                    color: Appearance.systemRed
                    ToolTip.visible: pendingHover.hovered
                    ToolTip.text: "Décision acompte en attente"
                    HoverHandler { id: pendingHover }
                }
                RowLayout {
                    objectName: "recipeBookMark"
                    visible: root.card.recipeBook.shown
                    spacing: 3
                    SymbolIcon {
                        symbol: root.card.recipeBook.removed ? "book.closed" : "book.closed.fill"
                        size: 11
                        color: root.card.recipeBook.removed ? Appearance.secondaryTextColor : Appearance.systemGreen
                        opacity: root.card.recipeBook.removed ? 0.35 : 0.75
                    }
                    Text {
                        visible: text.length > 0
                        text: root.card.recipeBook.countText
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: Appearance.systemGreen
                        opacity: 0.75
                    }
                    HoverHandler { id: bookHover }
                    ToolTip.visible: bookHover.hovered
                    ToolTip.text: root.card.recipeBook.tooltip
                }
                DocCapsule {
                    objectName: "cancelledCapsule"
                    visible: root.card.cancelled
                    text: "Annulé"
                    dotColor: Appearance.systemRed
                    textColor: Appearance.systemRed
                    fill: Qt.rgba(Appearance.systemRed.r, Appearance.systemRed.g, Appearance.systemRed.b, 0.12)
                    fontSize: 11
                    fontWeight: Font.DemiBold
                }
                DocCapsule {
                    objectName: "cardCapsule"
                    readonly property documentCapsule capsule: root.card.capsule
                    readonly property color toneColor: capsule.tone === "green" ? Appearance.systemGreen
                                                      : capsule.tone === "orange" ? Appearance.systemOrange
                                                      : Appearance.primaryTextColor
                    visible: capsule.type.length > 0
                    text: capsule.text
                    maximumTextWidth: 150
                    dotColor: capsule.type === "status" ? Appearance.tagColor(capsule.colorOption)
                            : capsule.type === "remaining" ? Appearance.systemOrange : "transparent"
                    symbol: capsule.type === "acompte" ? (capsule.tone === "green" ? "checkmark.seal.fill"
                                                                                  : "arrow.uturn.backward.circle.fill") : ""
                    textColor: capsule.type === "acompte" ? toneColor : Appearance.primaryTextColor
                    fill: capsule.type === "acompte" ? Qt.rgba(toneColor.r, toneColor.g, toneColor.b, 0.12)
                                                     : (Appearance.isLight ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.10))
                    fontSize: capsule.type === "acompte" ? 11 : 12
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    text: root.card.kindLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Appearance.secondaryTextColor
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "cardAmount"
                    text: root.card.netTotalText
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: 8
                DocCapsule {
                    visible: root.card.clientName.length > 0
                    text: root.card.clientName
                    textColor: Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g,
                                       Appearance.primaryTextColor.b, 0.75)
                    fill: Appearance.subtleFill
                    maximumTextWidth: 180
                }
                Repeater {
                    model: root.card.projectTitles
                    DocCapsule {
                        required property string modelData
                        text: modelData
                        textColor: Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g,
                                           Appearance.primaryTextColor.b, 0.75)
                        fill: Appearance.subtleFill
                        maximumTextWidth: 160
                    }
                }
                DocCapsule {
                    text: root.card.issueDateText
                    textColor: Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g,
                                       Appearance.primaryTextColor.b, 0.75)
                    fill: Appearance.subtleFill
                }
                DeadlineBadge {
                    visible: root.card.badge.shown
                    text: root.card.badge.text
                    tone: root.card.badge.shown ? root.card.badge.tone : "green"
                }
            }
        }
    }

    Shimmer {
        anchors.fill: parent
        cornerRadius: 20
        isActive: !root.isDataLoaded
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: { root.forceActiveFocus(); root.activated() }
    }
}
