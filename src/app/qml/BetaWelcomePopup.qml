import QtQuick
import VelbraZevi

// The welcome of the test version: thanks, what the test phase promises, and
// two ways out. A click on the backdrop, the cross and the main button close it
// for now; "Ne plus afficher" closes it for good. While it shows, the keyboard
// stays in it: Tab goes round its three buttons, Return and Space act on the
// focused one ("Commencer à explorer" at first), Escape closes it.
FocusScope {
    id: root
    objectName: "betaWelcomePopup"
    property bool shown: false
    // The maker's address for suggestions and reports.
    property string contactEmail: ""
    signal dismiss()
    signal neverShow()

    // Shown at once (it takes the keyboard and the clicks from its first
    // frame), kept while it fades out.
    visible: shown || opacity > 0
    opacity: 0

    // What had the focus before, given it back when the popup goes.
    property Item focusBeforeShowing: null
    readonly property var buttons: [closeButton, startButton, neverButton]
    function takeFocus() {
        if (!root.shown)
            return
        const window = root.Window.window
        const current = window ? window.activeFocusItem : null
        let inside = false
        for (let up = current; up; up = up.parent)
            inside = inside || up === root
        if (current && !inside)
            focusBeforeShowing = current
        startButton.forceActiveFocus(Qt.PopupFocusReason)
    }
    function activate(button) {
        if (button === neverButton)
            root.neverShow()
        else
            root.dismiss()
    }
    onShownChanged: {
        if (shown) {
            Qt.callLater(takeFocus)
        } else if (activeFocus) {
            const previous = focusBeforeShowing
            focusBeforeShowing = null
            if (previous && previous.visible && previous.enabled)
                previous.forceActiveFocus(Qt.PopupFocusReason)
        }
    }
    Component.onCompleted: if (shown) Qt.callLater(takeFocus)
    // A page coming in under it (the picker after the splash) does not take
    // the keyboard away.
    onActiveFocusChanged: if (shown && !activeFocus) Qt.callLater(takeFocus)

    Keys.onPressed: (event) => {
        if (!root.shown)
            return
        let index = root.buttons.findIndex((button) => button.activeFocus)
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            const step = event.key === Qt.Key_Backtab || (event.modifiers & Qt.ShiftModifier) ? -1 : 1
            index = index < 0 ? 1 : (index + step + root.buttons.length) % root.buttons.length
            root.buttons[index].forceActiveFocus(step > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            root.activate(index < 0 ? startButton : root.buttons[index])
        } else if (event.key === Qt.Key_Escape) {
            root.dismiss()
        }
        // No key reaches the screen under the popup.
        event.accepted = true
    }

    // In over 0.3 s, out over 0.25 s.
    states: State {
        name: "shown"
        when: root.shown
        PropertyChanges { target: root; opacity: 1 }
        PropertyChanges { target: card; scale: 1 }
    }
    transitions: [
        Transition {
            to: "shown"
            NumberAnimation { properties: "opacity,scale"; duration: 300; easing.type: Easing.InOutQuad }
        },
        Transition {
            from: "shown"
            NumberAnimation { properties: "opacity,scale"; duration: 250; easing.type: Easing.InOutQuad }
        }
    ]

    Rectangle {
        objectName: "betaBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.55)
        MouseArea {
            anchors.fill: parent
            onClicked: root.dismiss()
        }
    }

    Item {
        id: card
        objectName: "betaCard"
        anchors.centerIn: parent
        width: 420
        height: content.implicitHeight + 56
        scale: 0.95

        CardShadow {
            anchors.fill: parent
            cornerRadius: 20
            blur: 40
            offsetY: 10
            color: Qt.rgba(0.22, 0.52, 1, 0.2)
        }
        GradientRect {
            anchors.fill: parent
            radius: 20
            fillAxis: GradientRect.Diagonal
            fillColors: [Qt.rgba(0.07, 0.07, 0.18, 1), Qt.rgba(0.05, 0.05, 0.13, 1)]
            borderWidth: 1
            borderColors: [Qt.rgba(0.3, 0.4, 0.8, 0.3)]
        }
        // A click inside the card does nothing.
        MouseArea { anchors.fill: parent }

        Column {
            id: content
            x: 28
            y: 28
            width: parent.width - 56

            Item {
                width: parent.width
                height: 30
                Rectangle {
                    id: closeButton
                    objectName: "betaCloseButton"
                    anchors.right: parent.right
                    Accessible.role: Accessible.Button
                    Accessible.name: "Fermer"
                    FocusRing { shown: closeButton.activeFocus; cornerRadius: 14 }
                    width: 28
                    height: 28
                    radius: 14
                    color: Qt.rgba(1, 1, 1, 0.08)
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: "xmark"
                        size: 12
                        color: Qt.rgba(1, 1, 1, 0.5)
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.dismiss()
                    }
                }
            }
            Item { width: 1; height: 4 }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: badgeRow.implicitWidth + 24
                height: badgeRow.implicitHeight + 10
                radius: height / 2
                color: Qt.rgba(0.2, 0.3, 0.85, 0.25)
                border.width: 1
                border.color: Qt.rgba(0.4, 0.55, 1, 0.35)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "testtube.2"
                        size: 11
                        color: Qt.rgba(0.55, 0.7, 1, 1)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Programme Bêta"
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Qt.rgba(0.55, 0.7, 1, 1)
                    }
                }
            }
            Item { width: 1; height: 20 }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Bienvenue dans"
                font.pixelSize: 22
                font.weight: Font.Bold
                color: "white"
            }
            Item { width: 1; height: 4 }
            GradientLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                width: implicitWidth
                height: implicitHeight
                text: "Velbra Zevi v0.9 Bêta"
                pixelSize: 22
                startColor: Qt.rgba(0.55, 0.7, 1, 1)
                endColor: Qt.rgba(0.65, 0.45, 1, 1)
            }
            Item { width: 1; height: 16 }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: 19
                text: "Merci de participer à la phase de test. Votre retour nous est précieux pour améliorer le logiciel avant le lancement officiel."
                font.pixelSize: 13
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            Item { width: 1; height: 20 }

            Column {
                x: 4
                width: parent.width - 8
                spacing: 10
                Repeater {
                    model: [
                        { icon: "checkmark.seal.fill", color: Qt.rgba(0.3, 0.8, 0.55, 1),
                          text: "Les sessions créées pendant la bêta seront compatibles avec la version finale." },
                        { icon: "envelope.fill", color: Qt.rgba(0.55, 0.7, 1, 1),
                          // The address stays whole: its hyphens do not break.
                          text: "Envoyez vos suggestions et signalements à " + root.contactEmail.replace(/-/g, "\u2011") },
                        { icon: "gift.fill", color: Qt.rgba(0.95, 0.65, 0.25, 1),
                          text: "Les bêta testeurs actifs bénéficieront d'une remise exclusive lors du lancement." }
                    ]
                    Row {
                        required property var modelData
                        width: parent.width
                        spacing: 10
                        Item {
                            width: 18
                            height: 16
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: modelData.icon
                                size: 13
                                color: modelData.color
                            }
                        }
                        Text {
                            width: parent.width - 28
                            wrapMode: Text.Wrap
                            lineHeightMode: Text.FixedHeight
                            lineHeight: 16
                            text: modelData.text
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: Qt.rgba(1, 1, 1, 0.7)
                        }
                    }
                }
            }
            Item { width: 1; height: 24 }

            Column {
                width: parent.width
                spacing: 10
                GradientRect {
                    id: startButton
                    objectName: "betaStartButton"
                    Accessible.role: Accessible.Button
                    Accessible.name: startText.text
                    FocusRing { shown: startButton.activeFocus; cornerRadius: 10 }
                    width: parent.width
                    height: startText.implicitHeight + 22
                    radius: 10
                    fillAxis: GradientRect.Horizontal
                    fillColors: [Qt.rgba(0.22, 0.52, 1, 1), Qt.rgba(0.48, 0.3, 0.98, 1)]
                    Text {
                        id: startText
                        anchors.centerIn: parent
                        text: "Commencer à explorer →"
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.dismiss()
                    }
                }
                Text {
                    id: neverButton
                    objectName: "betaNeverShowButton"
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    FocusRing { shown: neverButton.activeFocus; cornerRadius: 4 }
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Ne plus afficher"
                    font.pixelSize: 12
                    color: Qt.rgba(1, 1, 1, 0.35)
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.neverShow()
                    }
                }
            }
        }
    }
}
