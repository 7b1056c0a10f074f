import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A client of the list: picture, name (the search in bold), kind, counters
// and tags. The card is the button that selects the client.
AbstractButton {
    id: root
    property string clientID: ""
    property string displayName: ""
    property string kind: ""
    property url photoURL
    property int quotes: 0
    property int invoices: 0
    property int active: 0
    property var tags: []
    property string searchText: ""
    property bool isSelected: false
    property bool isLoading: false

    objectName: "clientCard"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: displayName
    Keys.onReturnPressed: clicked()
    padding: 16
    implicitHeight: Math.max(110, contentItem.implicitHeight + topPadding + bottomPadding)

    background: Rectangle {
        radius: 20
        color: Appearance.isLight ? Qt.rgba(0, 0, 0, root.isSelected ? 0.1 : 0.04)
                                  : Qt.rgba(1, 1, 1, root.isSelected ? 0.12 : 0.05)
        border.width: root.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
        Shimmer { anchors.fill: parent; isActive: root.isLoading; cornerRadius: 20 }
    }
    contentItem: RowLayout {
        spacing: 12
        ClientAvatar {
            Layout.alignment: Qt.AlignTop
            side: 42
            photoUrl: root.photoURL
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 10
            HighlightedText {
                objectName: "clientCardName"
                Layout.fillWidth: true
                title: root.displayName
                query: root.searchText
                maximumLineCount: 1
            }
            Text {
                objectName: "clientCardKind"
                text: root.kind === "Professionnel" ? "Professionnel" : "Particulier"
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Appearance.secondaryTextColor
            }
            Row {
                objectName: "clientCardCounters"
                spacing: 8
                visible: root.quotes + root.invoices + root.active > 0
                CardIconLabel { visible: root.quotes > 0; symbol: "doc.text"; text: String(root.quotes) }
                CardIconLabel { visible: root.invoices > 0; symbol: "doc.plaintext"; text: String(root.invoices) }
                CardIconLabel { visible: root.active > 0; symbol: "clock"; text: String(root.active) }
            }
            TagChipsRow {
                visible: root.tags.length > 0
                tags: root.tags
                availableWidth: texts.width
            }
        }
    }
}
