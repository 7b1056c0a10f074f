import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The selected tool in full: logo and "Accéder", name and tags, login and
// password (masked until revealed) with their copy buttons, notes, and the
// edit and delete buttons. It always shows the stored record.
Rectangle {
    id: root
    objectName: "externalToolDetailPanel"
    property ExternalToolsState tools: null
    readonly property var detail: tools ? tools.selectedDetail : null
    readonly property bool valid: !!detail && detail.isValid

    radius: 22
    color: Appearance.panelSurfaceColor
    clip: true

    component Caption: Text {
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Appearance.secondaryTextColor
    }
    component IconButton: AbstractButton {
        id: button
        property string symbol: ""
        property string tip: ""
        property real symbolSize: 12
        property color symbolColor: Appearance.secondaryTextColor
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        implicitWidth: 28
        implicitHeight: 28
        Accessible.name: tip
        ToolTip.visible: hovered && tip.length > 0
        ToolTip.text: tip
        Keys.onReturnPressed: clicked()
        background: Rectangle {
            radius: width / 2
            color: "transparent"
            border.width: button.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
        }
        contentItem: Item {
            SymbolIcon { anchors.centerIn: parent; symbol: button.symbol; size: button.symbolSize; color: button.symbolColor }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    component TagChipSmall: Rectangle {
        property var tag
        implicitWidth: chipRow.implicitWidth + 14
        implicitHeight: chipRow.implicitHeight + 4
        radius: height / 2
        color: Appearance.subtleFill
        Row {
            id: chipRow
            x: 7
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: Appearance.tagColor(parent.parent.tag.colorOption) }
            Text { text: parent.parent.tag.name; textFormat: Text.PlainText; font.pixelSize: 10; font.weight: Font.Medium; color: Appearance.secondaryTextColor }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            x: 20
            y: 20
            width: scroll.availableWidth - 40
            spacing: 18
            visible: root.valid

            RowLayout {
                Layout.fillWidth: true
                spacing: 14
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 64
                    spacing: 6
                    ExternalToolLogo {
                        Layout.alignment: Qt.AlignHCenter
                        side: 64
                        brandIconName: root.valid ? root.detail.brandIconName : ""
                        logoURL: root.valid ? root.detail.logoURL : ""
                    }
                    AbstractButton {
                        id: openButton
                        objectName: "externalToolOpenButton"
                        visible: root.valid && root.detail.websiteURL.length > 0
                        Layout.alignment: Qt.AlignHCenter
                        focusPolicy: Qt.StrongFocus
                        hoverEnabled: true
                        padding: 4
                        leftPadding: 10
                        rightPadding: 10
                        ToolTip.visible: hovered
                        ToolTip.text: root.valid ? root.detail.websiteURL : ""
                        Keys.onReturnPressed: clicked()
                        onClicked: root.tools.openExternalToolURL(root.detail.id)
                        background: Rectangle {
                            radius: height / 2
                            color: Appearance.accentColor
                            border.width: openButton.visualFocus ? 2 : 0
                            border.color: Appearance.primaryTextColor
                        }
                        contentItem: Row {
                            spacing: 4
                            Text { anchors.verticalCenter: parent.verticalCenter; text: "Accéder"; font.pixelSize: 10; font.weight: Font.DemiBold; color: "white" }
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "arrow.up.right"; size: 9; color: "white" }
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 4
                    Text {
                        objectName: "externalToolDetailName"
                        Layout.fillWidth: true
                        text: root.valid ? root.detail.displayName : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 18
                        font.weight: Font.Bold
                        color: Appearance.primaryTextColor
                    }
                    Flow {
                        visible: root.valid && root.detail.tags.length > 0
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: root.valid ? root.detail.tags : []
                            delegate: TagChipSmall { required property var modelData; tag: modelData }
                        }
                    }
                }
                AbstractButton {
                    id: closeButton
                    objectName: "externalToolDetailClose"
                    Layout.alignment: Qt.AlignTop
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    implicitWidth: 26
                    implicitHeight: 26
                    ToolTip.visible: hovered
                    ToolTip.text: "Fermer la fiche"
                    Accessible.name: "Fermer la fiche"
                    onClicked: root.tools.closeExternalToolDetail()
                    background: Rectangle {
                        radius: 13
                        color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.12)
                        border.width: closeButton.visualFocus ? 2 : 0
                        border.color: Appearance.accentColor
                    }
                    contentItem: Item {
                        SymbolIcon { anchors.centerIn: parent; symbol: "xmark"; size: 11; color: Appearance.secondaryTextColor }
                    }
                }
            }

            ColumnLayout {
                visible: root.valid && (root.detail.login.length > 0 || root.detail.hasPassword)
                Layout.fillWidth: true
                spacing: 10
                ColumnLayout {
                    visible: root.valid && root.detail.login.length > 0
                    Layout.fillWidth: true
                    spacing: 4
                    Caption { text: "Identifiant" }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: loginRow.implicitHeight + 20
                        radius: 12
                        color: Appearance.subtleFill
                        RowLayout {
                            id: loginRow
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 10
                            SymbolIcon { symbol: "person.fill"; size: 12; color: Appearance.secondaryTextColor }
                            Text {
                                objectName: "externalToolDetailLogin"
                                Layout.fillWidth: true
                                text: root.valid ? root.detail.login : ""
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                                font.pixelSize: 13
                                color: Appearance.primaryTextColor
                            }
                            IconButton {
                                objectName: "externalToolCopyLogin"
                                symbol: "doc.on.doc"
                                tip: "Copier"
                                onClicked: root.tools.copyLogin(root.detail.id)
                            }
                        }
                    }
                }
                ColumnLayout {
                    visible: root.valid && root.detail.hasPassword
                    Layout.fillWidth: true
                    spacing: 4
                    Caption { text: "Mot de passe" }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: passwordRow.implicitHeight + 20
                        radius: 12
                        color: Appearance.subtleFill
                        RowLayout {
                            id: passwordRow
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 10
                            SymbolIcon { symbol: "key.fill"; size: 12; color: Appearance.secondaryTextColor }
                            Text {
                                objectName: "externalToolDetailPassword"
                                Layout.fillWidth: true
                                text: root.valid ? root.detail.passwordText : ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.family: "monospace"
                                font.pixelSize: 13
                                color: Appearance.primaryTextColor
                            }
                            IconButton {
                                objectName: "externalToolRevealPassword"
                                symbol: root.tools && root.tools.externalToolFormShowPassword ? "eye.slash" : "eye"
                                symbolSize: 13
                                tip: root.tools && root.tools.externalToolFormShowPassword ? "Masquer" : "Afficher"
                                onClicked: root.tools.externalToolFormShowPassword = !root.tools.externalToolFormShowPassword
                            }
                            IconButton {
                                objectName: "externalToolCopyPassword"
                                symbol: "doc.on.doc"
                                tip: "Copier"
                                onClicked: root.tools.copyPassword(root.detail.id)
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                visible: root.valid && root.detail.notes.length > 0
                Layout.fillWidth: true
                spacing: 6
                Caption { text: "Notes" }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: notesText.implicitHeight + 24
                    radius: 12
                    color: Appearance.subtleFill
                    Text {
                        id: notesText
                        objectName: "externalToolDetailNotes"
                        x: 12
                        y: 12
                        width: parent.width - 24
                        text: root.valid ? root.detail.notes : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: Appearance.primaryTextColor
                    }
                }
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 10
                IconButton {
                    objectName: "externalToolEditButton"
                    implicitWidth: 38
                    implicitHeight: 38
                    symbol: "pencil"
                    symbolSize: 14
                    symbolColor: Appearance.primaryTextColor
                    tip: "Modifier"
                    background: Rectangle { radius: 19; color: Appearance.subtleFill; border.width: parent.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
                    onClicked: root.tools.loadExternalToolIntoForm(root.detail.id)
                }
                IconButton {
                    objectName: "externalToolDeleteButton"
                    implicitWidth: 38
                    implicitHeight: 38
                    symbol: "trash"
                    symbolSize: 14
                    symbolColor: Appearance.systemRed
                    tip: "Supprimer"
                    background: Rectangle { radius: 19; color: Appearance.subtleFill; border.width: parent.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
                    onClicked: root.tools.requestDeletion(root.detail.id)
                }
            }
        }
    }
}
