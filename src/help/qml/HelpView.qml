import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import VelbraZevi

// The help window's content: the sections in a sidebar and the page of the
// selected one, always in the dark appearance with the help palette.
Item {
    id: root
    objectName: "helpView"

    // The section shown; a new view starts on "Premiers pas".
    property string selection: "premierspas"

    readonly property color helpBackground: Qt.rgba(0.047, 0.047, 0.094, 1)

    implicitWidth: 960
    implicitHeight: 680

    function select(key) {
        if (key === selection)
            return
        selection = key
        // Each page shows from its top.
        pageFlick.contentY = 0
    }

    Rectangle {
        id: sidebar
        objectName: "helpSidebar"
        width: Math.max(190, Math.min(215, root.width * 0.24))
        height: parent.height
        color: "#1d1d22"

        ListView {
            id: sectionList
            objectName: "helpSectionList"
            anchors.fill: parent
            anchors.topMargin: 12
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            clip: true
            focus: true
            keyNavigationEnabled: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            model: HelpSectionsModel {}
            currentIndex: 0
            onCurrentIndexChanged: {
                if (currentItem)
                    root.select(currentItem.sectionKey)
            }

            delegate: Rectangle {
                id: row
                required property int index
                required property string key
                required property string title
                required property string icon
                readonly property string sectionKey: key
                readonly property bool selected: root.selection === key

                objectName: "helpSectionRow_" + key
                width: ListView.view.width
                height: 32
                radius: 6
                color: selected ? Qt.rgba(0.22, 0.52, 1, 0.55)
                     : rowMouse.containsMouse ? Qt.rgba(1, 1, 1, 0.06) : "transparent"

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.icon
                        textFormat: Text.PlainText
                        font.family: "Noto Color Emoji"
                        font.pixelSize: 15
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.title
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 13
                        font.weight: Font.Medium
                    }
                }
                FocusRing {
                    shown: sectionList.activeFocus && row.ListView.isCurrentItem
                    cornerRadius: 6
                }
                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        sectionList.currentIndex = row.index
                        sectionList.forceActiveFocus()
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "helpDetail"
        anchors.left: sidebar.right
        anchors.right: parent.right
        height: parent.height
        color: root.helpBackground

        Flickable {
            id: pageFlick
            objectName: "helpPageFlick"
            anchors.fill: parent
            contentWidth: width
            contentHeight: pageColumn.implicitHeight + 64
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

            Keys.onUpPressed: pageFlick.flick(0, 800)
            Keys.onDownPressed: pageFlick.flick(0, -800)

            Column {
                id: pageColumn
                objectName: "helpPageColumn"
                x: 32
                y: 32
                width: pageFlick.width - 64

                Repeater {
                    objectName: "helpPageRows"
                    model: HelpPageModel { section: root.selection }
                    delegate: HelpPageRow {
                        width: pageColumn.width
                    }
                }
            }
        }
    }
}
