import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import VelbraZevi

// "Image personnalisée": the drop circle and the import button of a picker
// sheet. Only a file that decodes as an image is taken (panel or drop); the
// refusal is told under the row. `importer` copies it and reports it.
ColumnLayout {
    id: root
    required property CustomImageImport importer
    property var colors
    property real titleSize: 11
    property real rowSpacing: 16
    property real diameter: 68
    property real dropOpacity: 0.12
    property var dashPattern: [5, 3]
    property string dropSymbol: "arrow.down.circle"
    property real dropSymbolSize: 18
    // "import": caption and "Importer une image"; "browse": caption and the "Parcourir…" pill.
    property string textColumn: "import"
    property string panelTitle: ""
    property bool dropTargeted: dropArea.containsDrag
    readonly property color accent: Appearance.accentColor

    objectName: "customImageArea"
    spacing: 12

    Text {
        text: "Image personnalisée"
        font.pixelSize: root.titleSize
        font.weight: Font.DemiBold
        color: root.colors.secondary
    }

    RowLayout {
        spacing: root.rowSpacing
        Item {
            objectName: "dropCircle"
            implicitWidth: root.diameter
            implicitHeight: root.diameter
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: root.dropTargeted ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, root.dropOpacity)
                                         : root.colors.discFill
            }
            Shape {
                anchors.fill: parent
                ShapePath {
                    fillColor: "transparent"
                    strokeWidth: 1.5
                    strokeColor: root.dropTargeted ? root.accent
                                                   : Qt.rgba(root.colors.secondary.r, root.colors.secondary.g, root.colors.secondary.b, 0.3)
                    strokeStyle: ShapePath.DashLine
                    dashPattern: root.dashPattern
                    capStyle: ShapePath.FlatCap
                    joinStyle: ShapePath.MiterJoin
                    PathAngleArc {
                        centerX: root.diameter / 2
                        centerY: root.diameter / 2
                        radiusX: root.diameter / 2 - 0.75
                        radiusY: root.diameter / 2 - 0.75
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
            }
            Column {
                anchors.centerIn: parent
                spacing: 4
                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: root.dropSymbol
                    size: root.dropSymbolSize
                    color: root.dropTargeted ? root.accent : root.colors.secondary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Déposer"
                    font.pixelSize: 9
                    font.weight: Font.Medium
                    color: root.colors.secondary
                }
            }
            DropArea {
                id: dropArea
                anchors.fill: parent
                keys: ["text/uri-list"]
                onDropped: (drop) => {
                    if (!drop.hasUrls || drop.urls.length === 0)
                        return
                    drop.accept(Qt.CopyAction)
                    root.importer.acceptFile(drop.urls[0])
                }
            }
        }

        ColumnLayout {
            visible: root.textColumn === "import"
            spacing: 8
            Text {
                text: "Glissez une image ici,\nou importez depuis votre ordinateur"
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.colors.primary
            }
            AbstractButton {
                id: importButton
                objectName: "importImageButton"
                focusPolicy: Qt.StrongFocus
                text: "Importer une image"
                implicitWidth: importRow.implicitWidth + 4
                implicitHeight: importRow.implicitHeight + 4
                onClicked: root.importer.chooseFile(root.panelTitle)
                background: DropdownFocusFrame { shown: importButton.visualFocus; anchors.margins: -2; cornerRadius: 4 }
                contentItem: Item {
                    Row {
                        id: importRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "arrow.up.circle"; size: 12; color: root.accent }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: importButton.text
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: root.accent
                        }
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }

        ColumnLayout {
            visible: root.textColumn === "browse"
            Layout.fillWidth: true
            spacing: 6
            Text {
                Layout.fillWidth: true
                text: "Glissez-déposez une image dans le cercle, ou cliquez pour parcourir."
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: root.colors.secondary
            }
            AbstractButton {
                id: browseButton
                objectName: "browseImageButton"
                focusPolicy: Qt.StrongFocus
                text: "Parcourir…"
                implicitWidth: browseRow.implicitWidth + 28
                implicitHeight: browseRow.implicitHeight + 14
                onClicked: root.importer.chooseFile(root.panelTitle)
                background: Rectangle {
                    radius: height / 2
                    color: root.accent
                    DropdownFocusFrame { shown: browseButton.visualFocus; cornerRadius: parent.radius }
                }
                contentItem: Item {
                    Row {
                        id: browseRow
                        anchors.centerIn: parent
                        spacing: 6
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "photo.badge.plus"; size: 12; color: "white" }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: browseButton.text
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: "white"
                        }
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
        Item { Layout.fillWidth: root.textColumn === "browse" ? false : true }
    }

    Row {
        objectName: "customImageError"
        visible: root.importer.errorText.length > 0
        spacing: 6
        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "exclamationmark.triangle.fill"; size: 12; color: Appearance.systemOrange }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.importer.errorText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.colors.primary
        }
    }
}
