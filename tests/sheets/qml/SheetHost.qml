import QtQuick
import VelbraZevi

// The main window reduced to its background and the sheet chain's host.
Item {
    id: host
    width: 1280
    height: 920
    required property SheetsState sheets
    property string appearance: "Sombre"
    property actionFeedback feedback

    Binding {
        target: Appearance
        property: "mode"
        value: host.appearance
    }

    WindowBackground { anchors.fill: parent }
    Text {
        anchors.centerIn: parent
        text: "Fenêtre principale"
        font.pixelSize: 28
        color: Appearance.secondaryTextColor
    }

    SheetChainHost {
        anchors.fill: parent
        sheets: host.sheets
        feedback: host.feedback
    }
}
