import QtQuick
import QtQuick.Layouts
import VelbraZevi

// A full-width row that opens something: optional leading symbol, title, trailing symbol.
FocusScope {
    id: root
    property string leadingSymbol: ""
    property string title: ""
    property string trailingSymbol: "arrow.right"
    signal clicked()

    activeFocusOnTab: true
    implicitHeight: row.implicitHeight + 24
    implicitWidth: row.implicitWidth + 24
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    Rectangle { anchors.fill: parent; radius: 16; color: Appearance.subtleFill }
    Rectangle {
        anchors.fill: parent; anchors.margins: -2; radius: 18; color: "transparent"
        border.width: 2; border.color: Appearance.accentColor; visible: root.activeFocus
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        SymbolIcon {
            visible: root.leadingSymbol.length > 0
            symbol: root.leadingSymbol
            size: 14
            color: Appearance.primaryTextColor
            opacity: 0.6
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Appearance.primaryTextColor
        }
        SymbolIcon {
            symbol: root.trailingSymbol
            size: 13
            color: Appearance.primaryTextColor
            opacity: 0.45
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: { root.forceActiveFocus(); root.clicked() }
    }
}
