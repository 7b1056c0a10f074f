import QtQuick
import QtQuick.Controls

// A scene with the stacking cases a click can meet: z order, an item faded
// to nothing, a disabled item, clipping, a label over its button, and
// popups, modal or not. Each area names itself in `pressedBy` when pressed.
Item {
    id: host
    width: 800
    height: 600
    property string pressedBy: ""
    property bool modalOpen: false
    property bool plainOpen: false

    component Area: MouseArea {
        onPressed: host.pressedBy = objectName
    }

    Area { objectName: "under"; anchors.fill: parent }

    // Declared first but raised: stands above "left".
    Area { objectName: "raised"; x: 0; y: 0; width: 200; height: 100; z: 1 }
    Area { objectName: "left"; x: 0; y: 0; width: 400; height: 100 }

    Area { objectName: "faded"; x: 0; y: 120; width: 100; height: 50; opacity: 0 }
    Area { objectName: "disabled"; x: 120; y: 120; width: 100; height: 50; enabled: false }
    Item {
        x: 360; y: 120; width: 100; height: 50
        enabled: false
        Area { objectName: "inDisabled"; anchors.fill: parent }
    }
    Area { objectName: "hidden"; x: 240; y: 120; width: 100; height: 50; visible: false }

    Item {
        x: 0; y: 200; width: 100; height: 50
        clip: true
        Area { objectName: "clipped"; width: 300; height: 50 }
    }
    Item {
        x: 400; y: 200; width: 100; height: 50
        Area { objectName: "overflowing"; width: 300; height: 50 }
    }

    Area {
        objectName: "button"
        x: 0; y: 300; width: 200; height: 40
        Text { objectName: "buttonLabel"; anchors.centerIn: parent; text: "Bouton" }
    }
    Rectangle {
        objectName: "handlerCard"
        x: 300; y: 300; width: 100; height: 40
        TapHandler { onPressedChanged: if (pressed) host.pressedBy = "handlerCard" }
    }
    Rectangle {
        objectName: "hoverOnly"
        x: 450; y: 300; width: 100; height: 40
        HoverHandler { }
    }

    Control {
        objectName: "plainControl"
        x: 600; y: 300; width: 100; height: 40
    }
    Rectangle {
        objectName: "tapOff"
        x: 300; y: 360; width: 100; height: 40
        TapHandler { enabled: false }
    }

    Popup {
        objectName: "plainPopup"
        x: 600; y: 0; width: 200; height: 100
        visible: host.plainOpen
        closePolicy: Popup.NoAutoClose
        contentItem: Item {
            Area { objectName: "plainRow"; width: 100; height: 40 }
        }
    }
    Popup {
        objectName: "modalPopup"
        x: 600; y: 400; width: 200; height: 100
        modal: true
        visible: host.modalOpen
        closePolicy: Popup.NoAutoClose
        contentItem: Item {
            Area { objectName: "modalRow"; width: 100; height: 40 }
        }
    }
}
