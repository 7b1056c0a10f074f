import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One activity of the list: visual, title, status and completion chips,
// information line, type, client, attachments, start and day-count chips, tags.
AbstractButton {
    id: card
    objectName: "projectCard"
    property string projectID
    property string projectTitle
    property string projectInfo
    property string projectStatus
    property string visualIcon
    property url photo
    property string searchText
    property projectCard values
    property bool selected: false
    property bool loading: false
    signal activated()

    focusPolicy: Qt.StrongFocus
    Accessible.name: projectTitle
    padding: 16
    implicitHeight: content.implicitHeight + 32
    onClicked: activated()
    Keys.onReturnPressed: activated()

    background: Rectangle {
        radius: 20
        color: Appearance.isLight ? Qt.rgba(0, 0, 0, card.selected ? 0.10 : 0.04)
                                  : Qt.rgba(1, 1, 1, card.selected ? 0.12 : 0.05)
        border.width: card.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
        Shimmer {
            anchors.fill: parent
            cornerRadius: 20
            isActive: card.loading
        }
    }

    component Chip: Rectangle {
        property alias text: label.text
        property color textColor: Qt.alpha(Appearance.primaryTextColor, 0.75)
        property real fontSize: 12
        implicitWidth: label.implicitWidth + 20
        implicitHeight: label.implicitHeight + 8
        radius: height / 2
        color: Appearance.subtleFill
        Text {
            textFormat: Text.PlainText
            id: label
            anchors.centerIn: parent
            font.pixelSize: parent.fontSize
            font.weight: Font.Medium
            color: parent.textColor
            elide: Text.ElideRight
        }
    }

    contentItem: RowLayout {
        id: content
        spacing: 12
        ItemImageOrIcon {
            Layout.alignment: Qt.AlignTop
            imageUrl: card.photo
            iconName: card.visualIcon
            fallbackSymbol: "briefcase"
            side: 42
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                HighlightedText {
                    Layout.fillWidth: true
                    title: card.projectTitle
                    query: card.searchText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                SymbolIcon {
                    visible: card.values.awaitingDeposit
                    symbol: "exclamationmark.circle.fill"; size: 14
                    color: Appearance.systemRed
                    ToolTip.visible: depositHover.hovered
                    ToolTip.text: "Décision acompte en attente sur une facture liée"
                    HoverHandler { id: depositHover }
                }
                Chip {
                    visible: card.values.completion !== ""
                    text: card.values.completion
                    textColor: Qt.alpha(Appearance.primaryTextColor, 0.9)
                }
                Rectangle {
                    objectName: "projectStatusChip"
                    implicitWidth: statusRow.implicitWidth + 20
                    implicitHeight: statusRow.implicitHeight + 8
                    radius: height / 2
                    color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.10)
                    Row {
                        id: statusRow
                        anchors.centerIn: parent
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 7; height: 7; radius: 3.5
                            color: Appearance.tagColor(card.values.statusColorOption)
                        }
                        Text {
                            text: card.projectStatus
                            textFormat: Text.PlainText
                            font.pixelSize: 12; font.weight: Font.Medium
                            color: Appearance.primaryTextColor
                        }
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                text: card.projectInfo
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Appearance.secondaryTextColor
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Chip { text: card.values.typeLabel }
                Chip { visible: card.values.clientName !== ""; text: card.values.clientName }
                Rectangle {
                    implicitWidth: clipRow.implicitWidth + 20
                    implicitHeight: clipRow.implicitHeight + 8
                    radius: height / 2
                    color: Appearance.subtleFill
                    Row {
                        id: clipRow
                        anchors.centerIn: parent
                        spacing: 6
                        SymbolIcon { symbol: "paperclip"; size: 12; color: Qt.alpha(Appearance.primaryTextColor, 0.75); anchors.verticalCenter: parent.verticalCenter }
                        Text { text: String(card.values.attachmentCount); textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.Medium; color: Qt.alpha(Appearance.primaryTextColor, 0.75) }
                    }
                }
                Chip {
                    visible: card.values.startText !== ""
                    text: card.values.startText
                    fontSize: 11
                    textColor: Qt.alpha(Appearance.primaryTextColor, 0.8)
                }
                Chip {
                    objectName: "dayCountChip"
                    readonly property color tone: card.values.dayBadgeTone === "blue" ? Appearance.accentColor : Appearance.systemOrange
                    visible: card.values.dayBadge !== ""
                    text: card.values.dayBadge
                    fontSize: 11
                    textColor: tone
                    color: Qt.alpha(tone, 0.12)
                }
            }
            TagChipsRow {
                visible: card.values.tags.length > 0
                Layout.fillWidth: true
                tags: card.values.tags
            }
        }
    }
}
