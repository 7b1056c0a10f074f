import QtQuick
import QtQuick.Controls
import VelbraZevi

// The clear-all button of a list's filter bar: the "Réinitialiser" capsule
// with its tooltip. A click runs the list's reset action and nothing else.
//
//   ClearAllFiltersButton { resetAction: () => contentView.lists.resetDocumentFilters() }
AbstractButton {
    id: root
    required property var resetAction

    objectName: "clearAllFiltersButton"
    implicitWidth: capsule.implicitWidth
    implicitHeight: capsule.implicitHeight
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    text: "Réinitialiser"
    Accessible.description: helpText
    readonly property string helpText: "Effacer tous les filtres actifs"

    background: null
    contentItem: Rectangle {
        id: capsule
        implicitWidth: row.implicitWidth + 22
        implicitHeight: row.implicitHeight + 12
        radius: height / 2
        color: Appearance.subtleFill
        border.width: root.visualFocus ? 1 : 0
        border.color: Appearance.accentColor

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 5
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "xmark.circle.fill"
                size: 11
                color: Appearance.secondaryTextColor
            }
            Text {
                objectName: "clearAllFiltersTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Medium
                color: Appearance.secondaryTextColor
            }
        }
    }

    onClicked: root.resetAction()

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    ToolTip.visible: hovered
    ToolTip.delay: 500
    ToolTip.text: helpText
}
