import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The frame of the picture pickers: a modal sheet of fixed size with its
// header, the custom image area, a separator and the picker's catalogue (the
// children). A custom image goes through `importer` (checked, copied into the
// media folder when `store` is set) and comes out as `selectFile`; the caller
// closes the sheet then. The close button and Escape close it.
Popup {
    id: root
    property alias store: importer.store
    property alias purposePrefix: importer.purposePrefix
    property real sheetWidth: 460
    property real sheetHeight: 580
    property real titleSize: 20
    property real headerBottomInset: 18
    // "circled" (a circled cross) or "disc" (a cross in a 28-point disc).
    property string closeStyle: "circled"
    property real closeLeadingInset: 0
    property real blockSpacing: 28
    property real contentTopInset: 4
    property string separatorStyle: "line"
    property real endSpace: 8
    property alias customArea: area
    property Component headerAccessory: null
    default property alias catalogue: catalogueColumn.data
    readonly property var colors: ({
        background: Appearance.isLight ? Qt.rgba(0.97, 0.97, 0.97, 1) : Qt.rgba(0.13, 0.13, 0.13, 1),
        primary: Appearance.isLight ? Qt.rgba(0.12, 0.12, 0.12, 1) : Qt.rgba(1, 1, 1, 1),
        secondary: Appearance.isLight ? Qt.rgba(0.5, 0.5, 0.5, 1) : Qt.rgba(0.55, 0.55, 0.55, 1),
        discFill: Appearance.isLight ? Qt.rgba(1, 1, 1, 1) : Qt.rgba(0.2, 0.2, 0.2, 1)
    })
    readonly property alias importer: importer

    signal selectFile(url url)

    objectName: "iconPickerSheet"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: sheetWidth
    height: sheetHeight
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: importer.clearError()

    CustomImageImport {
        id: importer
        onImported: (url) => root.selectFile(url)
    }

    background: Rectangle {
        color: root.colors.background
        radius: 14
        border.width: 1
        border.color: Appearance.adaptiveColor(0.08, 0.1)
    }

    contentItem: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 22
            Layout.bottomMargin: root.headerBottomInset
            Text {
                text: "Choisir une image"
                font.pixelSize: root.titleSize
                font.weight: Font.Bold
                color: root.colors.primary
            }
            Item { Layout.fillWidth: true }
            Loader { sourceComponent: root.headerAccessory }
            AbstractButton {
                id: closeButton
                objectName: "pickerCloseButton"
                Layout.leftMargin: root.closeLeadingInset
                focusPolicy: Qt.StrongFocus
                text: "Fermer"
                implicitWidth: root.closeStyle === "disc" ? 28 : 22
                implicitHeight: implicitWidth
                onClicked: root.close()
                background: Rectangle {
                    radius: width / 2
                    color: root.closeStyle === "disc" ? root.colors.discFill : "transparent"
                    DropdownFocusFrame { shown: closeButton.visualFocus; cornerRadius: parent.radius }
                }
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: root.closeStyle === "disc" ? "xmark" : "xmark.circle.fill"
                        size: root.closeStyle === "disc" ? 12 : 20
                        color: root.closeStyle === "disc"
                               ? Qt.rgba(root.colors.primary.r, root.colors.primary.g, root.colors.primary.b, 0.7)
                               : root.colors.secondary
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }

        Flickable {
            id: scroller
            objectName: "pickerScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: SheetScrollBar {}

            ColumnLayout {
                id: content
                width: scroller.width
                spacing: root.blockSpacing
                CustomImageArea {
                    id: area
                    Layout.topMargin: root.contentTopInset
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    Layout.fillWidth: true
                    importer: importer
                    colors: root.colors
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    implicitHeight: 1
                    color: root.separatorStyle === "line"
                           ? Qt.rgba(root.colors.secondary.r, root.colors.secondary.g, root.colors.secondary.b, 0.15)
                           : Appearance.adaptiveColor(0.1 * 0.3 * 3, 0.12 * 0.3 * 3)
                }
                ColumnLayout {
                    id: catalogueColumn
                    Layout.fillWidth: true
                    spacing: root.blockSpacing
                }
                Item { implicitHeight: root.endSpace; visible: root.endSpace > 0 }
            }
        }
    }

    // Keeps a focused cell of the catalogue in view.
    function reveal(item) {
        const p = item.mapToItem(content, 0, 0)
        if (p.y < scroller.contentY)
            scroller.contentY = Math.max(0, p.y - 8)
        else if (p.y + item.height > scroller.contentY + scroller.height)
            scroller.contentY = p.y + item.height - scroller.height + 8
    }
}
