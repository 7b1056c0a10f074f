import QtQuick
import QtQuick.Controls
import VelbraZevi

// The pop-up menu of a security question: "Choisir une question…", the ten
// predefined questions, then "Question personnalisée…" below a divider.
ComboBox {
    id: root
    required property LaunchPalette look
    required property OnboardingState onboarding
    property string selection: ""
    signal chosen(string value)

    readonly property var entries: {
        const list = [{ text: "Choisir une question…", value: "", divider: false }]
        for (const question of onboarding.predefinedQuestions)
            list.push({ text: question, value: question, divider: false })
        list.push({ text: "Question personnalisée…", value: onboarding.customQuestionMarker, divider: true })
        return list
    }

    model: entries
    textRole: "text"
    valueRole: "value"
    currentIndex: Math.max(0, entries.findIndex(entry => entry.value === selection))
    onActivated: (index) => root.chosen(entries[index].value)
    implicitHeight: label.implicitHeight + 20
    font.pixelSize: 13

    background: Rectangle {
        radius: 12
        color: root.look.fgMixed(0.06, 0.04)
        border.width: 1
        border.color: root.look.fgOpacity(0.08)
        WizardFocusRing {
            active: root.activeFocus
            cornerRadius: 12
        }
    }
    contentItem: Text {
        id: label
        leftPadding: 12
        rightPadding: 30
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: root.displayText
        textFormat: Text.PlainText
        font: root.font
        color: root.currentIndex === 0 ? root.look.fgMixed(0.5, 0.55) : root.look.fg
    }
    indicator: SymbolIcon {
        x: root.width - width - 12
        anchors.verticalCenter: parent.verticalCenter
        symbol: "chevron.down"
        size: 11
        color: root.look.fgMixed(0.5, 0.55)
    }
    delegate: ItemDelegate {
        id: entry
        required property var modelData
        required property int index
        width: ListView.view ? ListView.view.width : 0
        height: implicitHeight + (modelData.divider ? 9 : 0)
        topPadding: modelData.divider ? 15 : 6
        bottomPadding: 6
        highlighted: root.highlightedIndex === index
        contentItem: Text {
            text: entry.modelData.text
            textFormat: Text.PlainText
            font.pixelSize: 13
            elide: Text.ElideRight
            color: entry.highlighted ? "white" : (entry.index === 0 ? root.look.fgMixed(0.5, 0.55) : root.look.fg)
        }
        background: Item {
            Rectangle {
                visible: entry.modelData.divider
                x: 8
                y: 4
                width: parent.width - 16
                height: 1
                color: root.look.fgOpacity(0.12)
            }
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: entry.modelData.divider ? 9 : 0
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: 6
                visible: entry.highlighted
                color: root.look.accent
            }
        }
    }
    popup: Popup {
        y: root.height + 4
        width: root.width
        implicitHeight: Math.min(contentItem.implicitHeight + 8, 360)
        padding: 4
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
        }
        background: Rectangle {
            radius: 10
            color: root.look.dark ? Qt.rgba(0.16, 0.16, 0.19, 0.99) : Qt.rgba(1, 1, 1, 0.99)
            border.width: 1
            border.color: root.look.fgOpacity(0.12)
        }
    }
}
