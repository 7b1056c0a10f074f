import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The external tools: the access-code gate until the section is unlocked for
// this visit, then the tag filter, the grid of tool cards (or the empty
// state), the detail panel of the selected tool and the copy toast.
Item {
    id: page
    objectName: "externalToolsPage"
    required property ContentView contentView
    readonly property ExternalToolsState tools: contentView.section("externalTools") as ExternalToolsState
    // The window's one record highlight (the search's and the calendar's).
    readonly property string highlightedID: contentView.sheets.spotlightHighlightedID

    Binding {
        target: page.tools
        property: "searchText"
        value: page.contentView.lists.searchText
    }

    ExternalToolsGate {
        anchors.fill: parent
        visible: !page.tools.isExternalToolsUnlocked
        tools: page.tools
    }

    Item {
        id: unlocked
        objectName: "externalToolsUnlocked"
        anchors.fill: parent
        visible: page.tools.isExternalToolsUnlocked

        RowLayout {
            anchors.fill: parent
            spacing: 20

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 18

                TagFilterDropdown {
                    objectName: "externalToolTagFilter"
                    items: page.tools.tagItems.map(t => ({ id: t.id, name: t.name, colorOption: t.colorOption }))
                    selection: page.tools.selectedExternalToolTagFilter
                    showNoItemOption: true
                    showSearchBar: true
                    noItemLabel: "Sans tags"
                    noItemIcon: "tag.slash"
                    accentColor: Qt.rgba(0.22, 0.52, 1.0, 1)
                    onEdited: (ids) => page.tools.selectedExternalToolTagFilter = ids
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 0.5; color: Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g, Appearance.secondaryTextColor.b, 0.18) }
                        GradientStop { position: 1; color: "transparent" }
                    }
                }

                // Two equal columns of cards, made as they come into sight.
                GridView {
                    id: grid
                    objectName: "externalToolsGrid"
                    // No rows made ahead of sight, and none before the page
                    // is whole (see PageListView).
                    cacheBuffer: 0
                    readonly property PageWholeness wholeness: PageWholeness { of: grid }
                    visible: page.tools.cards.count > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    topMargin: 6
                    leftMargin: 2
                    boundsBehavior: Flickable.StopAtBounds
                    readonly property real columnSpacing: 16
                    readonly property real columnWidth: (width - 4 - columnSpacing) / 2
                    cellWidth: columnWidth + columnSpacing
                    // A row is as tall as the tallest card can be.
                    cellHeight: tallest.implicitHeight + 16
                    model: grid.wholeness.isWhole ? page.tools.cards : null
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                    delegate: Item {
                        required property var model
                        width: grid.cellWidth
                        height: grid.cellHeight
                        ExternalToolCard {
                            width: grid.columnWidth
                            card: model.card
                            isSelected: page.tools.selectedExternalToolID === model.recordID
                            highlightedID: page.highlightedID
                            onClicked: page.tools.selectExternalTool(model.recordID)
                        }
                    }
                    // A card with a login and tags, never shown: the height of a row.
                    ExternalToolCard {
                        id: tallest
                        visible: false
                        width: grid.columnWidth
                        card: ({ id: "", displayName: "M", login: "M", brandIconName: "", logoURL: "",
                                 tags: [{ name: "M", colorOption: 0 }], extraTagsText: "+1" })
                    }
                }
                // Tab scrolls the card it reaches into sight.
                FocusFollower { flickable: grid }

                EmptyState {
                    objectName: "externalToolsEmptyState"
                    visible: page.tools.cards.count === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    symbol: "wrench.and.screwdriver"
                    title: "Aucun outil externe"
                    message: "Centralisez vos accès aux outils que vous utilisez quotidiennement avec leurs identifiants et clés API."
                    buttonName: "externalToolsFirstToolButton"
                    buttonTitle: "Ajouter mon premier outil"
                    onButtonClicked: page.contentView.handleShortcutNew()
                }
            }

            // The panel of the selected tool slides in from the trailing edge.
            Item {
                id: panelHolder
                readonly property bool shown: page.tools.selectedDetail.isValid
                Layout.fillHeight: true
                Layout.preferredWidth: shown ? 380 : 0
                visible: shown || slide.running
                clip: true
                ExternalToolDetailPanel {
                    width: 380
                    height: parent.height
                    x: panelHolder.shown ? 0 : width
                    opacity: panelHolder.shown ? 1 : 0
                    tools: page.tools
                    Behavior on x { NumberAnimation { id: slide; duration: 220; easing.type: Easing.OutQuad } }
                    Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }
                }
            }
        }

        Rectangle {
            id: toast
            objectName: "externalToolCopyToast"
            readonly property bool shown: page.tools.externalToolCopyFeedback.length > 0
            property string message: ""
            anchors.horizontalCenter: parent.horizontalCenter
            y: shown ? 4 : -height
            opacity: shown ? 1 : 0
            visible: opacity > 0
            implicitWidth: toastText.implicitWidth + 32
            implicitHeight: toastText.implicitHeight + 16
            radius: height / 2
            color: Qt.rgba(Appearance.systemGreen.r, Appearance.systemGreen.g, Appearance.systemGreen.b, 0.92)
            onShownChanged: if (shown) message = page.tools.externalToolCopyFeedback
            Connections {
                target: page.tools
                function onExternalToolCopyFeedbackChanged() {
                    if (page.tools.externalToolCopyFeedback.length > 0)
                        toast.message = page.tools.externalToolCopyFeedback
                }
            }
            Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
            Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
            Text {
                id: toastText
                objectName: "externalToolCopyToastText"
                anchors.centerIn: parent
                text: toast.message
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: "white"
            }
        }
    }
}
