import QtQuick
import VelbraZevi

// The invitation to the guided tour: start it, later, or never again.
FocusScope {
    id: root
    objectName: "tutorialIntroPopup"
    required property HelpState help

    readonly property bool shown: help.showTutorialIntroPopup
    readonly property bool light: Appearance.isLight
    readonly property color accent: Qt.rgba(0.3, 0.55, 1, 1)
    readonly property color secondary: light ? Qt.rgba(0.45, 0.45, 0.45, 1) : Qt.rgba(0.55, 0.55, 0.55, 1)

    visible: opacity > 0
    opacity: shown ? 1 : 0
    enabled: shown
    // Later and never: gone at once; start: out over 0.2 s.
    Behavior on opacity {
        enabled: root.shown || root.help.tutorialIsActive || startPending
        NumberAnimation { duration: root.shown ? 220 : 200; easing.type: Easing.OutQuad }
    }
    property bool startPending: false
    onShownChanged: {
        if (shown) {
            startPending = false
            startButton.forceActiveFocus()
        }
    }

    TourBackdrop { dim: 0.52 }

    Item {
        id: card
        objectName: "tutorialIntroCard"
        anchors.centerIn: parent
        width: 380
        height: column.implicitHeight
        scale: root.shown ? 1 : 0.96
        Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

        CardShadow {
            anchors.fill: parent
            cornerRadius: 20
            blur: 30
            offsetY: 10
            color: Qt.rgba(0, 0, 0, 0.3)
        }
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: root.light ? Qt.rgba(0.98, 0.98, 0.98, 1) : Qt.rgba(0.14, 0.14, 0.14, 1)
        }

        Column {
            id: column
            width: parent.width

            Item { width: 1; height: 32 }
            GradientRect {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64
                radius: 32
                fillAxis: GradientRect.Diagonal
                fillColors: [root.accent, Qt.rgba(0.2, 0.4, 0.9, 1)]
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "sparkles"
                    size: 28
                    color: "white"
                }
            }
            Item { width: 1; height: 20 }
            Text {
                x: 28
                width: parent.width - 56
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Bienvenue dans Velbra Zevi"
                font.pixelSize: 20
                font.bold: true
                color: root.light ? Qt.rgba(0.1, 0.1, 0.1, 1) : "white"
            }
            Item { width: 1; height: 20 }
            Column {
                x: 28
                width: parent.width - 56
                spacing: 12
                Repeater {
                    model: [
                        { symbol: "sparkles", text: "Le logiciel regroupe de nombreuses fonctionnalités pour gérer votre activité." },
                        { symbol: "map.fill", text: "Un tutoriel guidé est proposé pour vous accompagner pas à pas." },
                        { symbol: "rectangle.on.rectangle.angled", text: "Des explications contextuelles apparaissent selon la rubrique ouverte : Dashboard, Clients, Factures, Catalogue, Paramètres…" }
                    ]
                    delegate: Row {
                        required property var modelData
                        width: parent.width
                        spacing: 12
                        Item {
                            width: 20
                            height: 21
                            SymbolIcon {
                                y: 1
                                anchors.horizontalCenter: parent.horizontalCenter
                                symbol: modelData.symbol
                                size: 13
                                color: root.accent
                            }
                        }
                        Text {
                            width: parent.width - 32
                            text: modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: root.secondary
                        }
                    }
                }
            }
            Item { width: 1; height: 24 }
            Rectangle {
                x: 20
                width: parent.width - 40
                height: 1
                color: root.light ? Qt.rgba(0, 0, 0, 0.1) : Qt.rgba(1, 1, 1, 0.12)
            }
            Item { width: 1; height: 24 }
            Column {
                x: 24
                width: parent.width - 48
                spacing: 10
                TourButton {
                    id: startButton
                    objectName: "tutorialStartButton"
                    width: parent.width
                    height: 44
                    label: "Commencer la visite"
                    symbol: "play.fill"
                    fillColors: [root.accent, Qt.rgba(0.25, 0.45, 0.9, 1)]
                    onActivated: {
                        root.startPending = true
                        root.help.startTutorial()
                    }
                }
                TourButton {
                    objectName: "tutorialLaterButton"
                    width: parent.width
                    height: 40
                    label: "Plus tard"
                    labelWeight: Font.Medium
                    foreground: root.secondary
                    fillColors: [root.light ? Qt.rgba(0.92, 0.92, 0.92, 1) : Qt.rgba(0.2, 0.2, 0.2, 1)]
                    onActivated: root.help.postponeTutorial()
                }
                TourButton {
                    objectName: "tutorialNeverButton"
                    width: parent.width
                    height: 24
                    label: "Ne plus afficher"
                    labelSize: 12
                    labelWeight: Font.Normal
                    foreground: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.65)
                    onActivated: root.help.disableTutorialIntro()
                }
            }
            Item { width: 1; height: 20 }
        }
        // Return starts the tour wherever the focus is in the card.
        Keys.onReturnPressed: startButton.activated()
    }
}
