import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A client met as a link: its card (at most 500 wide) with its quotes,
// invoices and activities, which open over it, and "Ouvrir dans Clients".
FocusScope {
    id: root
    objectName: "clientPopup"
    property SheetsState sheets: null
    property string sheetKey: ""
    readonly property clientPopup content: { sheets ? sheets.revision : 0; return sheets ? sheets.clientPopupContent(sheetKey) : noContent }
    // What shows before the sheets are given.
    property clientPopup noContent

    implicitWidth: 540
    implicitHeight: 660

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 0

        Rectangle {
            objectName: "clientCard"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillHeight: true
            Layout.preferredWidth: Math.min(500, parent.width)
            radius: 24
            color: Appearance.panelSurfaceColor

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 20
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ClientAvatar { side: 48; photoUrl: root.content.photoURL }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        Text {
                            objectName: "popupTitle"
                            Layout.fillWidth: true
                            text: root.content.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 20
                            font.weight: Font.Bold
                            color: Appearance.primaryTextColor
                        }
                        Text {
                            text: root.content.kindName
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: Appearance.secondaryTextColor
                        }
                    }
                    SheetCloseButton {
                        Layout.alignment: Qt.AlignTop
                        focus: true
                        onClicked: root.sheets.closePopup(root.sheetKey)
                    }
                }

                SheetScrollView {
                    id: scroll
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: availableWidth
                    ColumnLayout {
                        width: scroll.availableWidth
                        spacing: 16
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            LayoutRepeater {
                                model: root.content.infoRows
                                DetailInfoRow {
                                    required property var modelData
                                    label: modelData.label
                                    value: modelData.value
                                }
                            }
                        }
                        LayoutRepeater {
                            model: [
                                { caption: "Devis", key: "quotes" },
                                { caption: "Factures", key: "invoices" },
                                { caption: "Activités", key: "projects" }
                            ]
                            ColumnLayout {
                                id: group
                                required property var modelData
                                readonly property var rows: modelData.key === "quotes" ? root.content.quotes
                                                          : modelData.key === "invoices" ? root.content.invoices : root.content.projects
                                Layout.fillWidth: true
                                spacing: 8
                                visible: rows.length > 0
                                PopupCaption { text: group.modelData.caption }
                                LayoutRepeater {
                                    model: group.rows
                                    PopupRowButton {
                                        required property var modelData
                                        symbol: modelData.symbol
                                        title: modelData.title
                                        statusName: modelData.statusName
                                        statusColor: modelData.statusColorOption.length === 0 ? Appearance.secondaryTextColor
                                                                                            : Appearance.tagColorFor(modelData.statusColorOption)
                                        onClicked: group.modelData.key === "projects"
                                                   ? root.sheets.openNestedProject(root.sheetKey, modelData.id)
                                                   : root.sheets.openNestedDocument(root.sheetKey, modelData.id)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        PopupOpenInSectionButton {
            Layout.topMargin: 10
            text: root.sheets ? root.sheets.openInSectionLabel(root.sheetKey) : ""
            onClicked: root.sheets.openInSection(root.sheetKey)
        }
    }
}
