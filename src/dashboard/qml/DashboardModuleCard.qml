import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One module card: the module's icon and title, its new-tab button, and its
// body (count tiles, the services figure or the finance card). A press
// anywhere but on the card's own buttons and menus opens the module.
AbstractButton {
    id: root
    property DashboardState dashboard
    property dashboardModuleCard card
    readonly property real shadowOpacity: Appearance.isLight ? 0.06 : 0.22

    objectName: "dashboardModuleCard_" + card.key
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: card.title
    Keys.onReturnPressed: clicked()
    onClicked: dashboard.openDashboardModule(card.key)
    // At least the module's height; taller when its content needs it (a
    // two-line title); the finance card scrolls instead.
    implicitHeight: card.scrolls ? card.minHeight : Math.max(card.minHeight, body.implicitHeight + 48)

    function tint(name) { return root.dashboard ? root.dashboard.systemColor(name, Appearance.isLight) : "grey" }

    background: Item {
        CardShadow {
            anchors.fill: parent
            cornerRadius: 26
            blur: 12
            offsetY: 4
            color: Qt.rgba(0, 0, 0, root.shadowOpacity)
        }
        Rectangle {
            anchors.fill: parent
            radius: 26
            color: Appearance.panelSurfaceColor
            border.width: root.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    contentItem: Item {
        ColumnLayout {
            id: body
            x: 24
            y: 24
            width: parent.width - 48
            height: parent.height - 48
            spacing: 18

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    implicitWidth: 42
                    implicitHeight: 42
                    radius: 21
                    color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.07) : Qt.rgba(1, 1, 1, 0.10)
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: root.card.symbol
                        size: 16
                        color: Qt.alpha(Appearance.primaryTextColor, 0.88)
                    }
                }
                Text {
                    objectName: "dashboardModuleTitle"
                    Layout.fillWidth: true
                    text: root.card.title
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 15
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AbstractButton {
                    objectName: "dashboardNewTabButton"
                    focusPolicy: Qt.TabFocus
                    FocusRing { shown: parent.visualFocus }
                    Accessible.name: "Ouvrir dans un nouvel onglet"
                    implicitWidth: 24
                    implicitHeight: 24
                    onClicked: root.dashboard.openModuleInNewTab(root.card.key)
                    background: null
                    contentItem: Item {
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: "rectangle.stack.badge.plus"
                            size: 11
                            color: Qt.alpha(Appearance.secondaryTextColor, Appearance.secondaryTextColor.a * 0.5)
                        }
                    }
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: "Ouvrir dans un nouvel onglet"
                }
                SymbolIcon {
                    symbol: "chevron.right"
                    size: 11
                    color: Qt.alpha(Appearance.primaryTextColor, 0.3)
                }
            }

            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: root.card.key === "accounting" ? financeBody
                               : root.card.key === "services" ? servicesBody
                               : tilesBody
            }
        }
    }

    Component {
        id: tilesBody
        ColumnLayout {
            id: tilesColumn
            spacing: 14
            readonly property int perRow: root.card.key === "documents" ? 2 : 3
            LayoutRepeater {
                model: Math.ceil(root.card.tiles.length / tilesColumn.perRow)
                delegate: RowLayout {
                    id: tileRow
                    required property int index
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 14
                    LayoutRepeater {
                        model: Math.min(tilesColumn.perRow, root.card.tiles.length - tileRow.index * tilesColumn.perRow)
                        delegate: DashboardStatTile {
                            required property int index
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredWidth: 100
                            tile: root.card.tiles[tileRow.index * tilesColumn.perRow + index]
                            tint: root.tint(tile.tint)
                        }
                    }
                }
            }
            Rectangle {
                objectName: "dashboardDecisionBanner"
                visible: root.card.pendingCount > 0
                Layout.fillWidth: true
                implicitHeight: bannerRow.implicitHeight + 20
                radius: 12
                color: Qt.alpha(root.tint("red"), 0.08)
                border.width: 1
                border.color: Qt.alpha(root.tint("red"), 0.25)
                RowLayout {
                    id: bannerRow
                    x: 14
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    SymbolIcon { symbol: "exclamationmark.circle.fill"; size: 15; color: root.tint("red") }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            objectName: "dashboardDecisionLine"
                            text: root.card.pendingLine
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: Appearance.primaryTextColor
                        }
                        Text {
                            text: "Décision acompte en attente"
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Appearance.secondaryTextColor
                        }
                    }
                    Text {
                        text: root.card.pendingCount
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        color: root.tint("red")
                    }
                }
            }
        }
    }

    Component {
        id: servicesBody
        RowLayout {
            spacing: 18
            Rectangle {
                implicitWidth: 88
                implicitHeight: 88
                radius: 44
                color: Qt.alpha(root.tint("blue"), 0.16)
                SymbolIcon { anchors.centerIn: parent; symbol: "sparkles"; size: 28; color: root.tint("blue") }
            }
            ColumnLayout {
                spacing: 10
                Layout.fillWidth: true
                Text {
                    objectName: "dashboardServicesCount"
                    text: root.card.servicesCount
                    textFormat: Text.PlainText
                    font.pixelSize: 40
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
                Text {
                    Layout.fillWidth: true
                    text: root.card.servicesLine
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Appearance.secondaryTextColor
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
            }
        }
    }

    Component {
        id: financeBody
        // Scrolled by the wheel only: a press on the body stays a press on the card.
        Flickable {
            id: financeScroll
            objectName: "dashboardFinanceScroll"
            clip: true
            interactive: false
            contentWidth: width
            contentHeight: finance.implicitHeight
            readonly property real room: Math.max(0, contentHeight - height)
            // Only while the body is taller than the card: else the page scrolls.
            WheelHandler {
                enabled: financeScroll.room > 0
                onWheel: (event) => {
                    financeScroll.contentY = Math.max(0, Math.min(financeScroll.room,
                                                                  financeScroll.contentY - event.angleDelta.y / 2))
                }
            }
            DashboardFinanceCard {
                id: finance
                width: parent.width
                dashboard: root.dashboard
            }
            Shimmer { isActive: root.dashboard !== null && root.dashboard.figuresComing; cornerRadius: 16 }
        }
    }
}
