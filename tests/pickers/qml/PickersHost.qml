import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// Every dropdown and picker with its selection held here, as a screen would.
Rectangle {
    id: root
    property string mode: "Sombre"
    property var tags: []
    property itemCounts tagCounts
    property var tagSelection: []
    property var categories: []
    property var categorySelection: []
    property string alert: ""
    property var stateSelection: []
    property int year: 0
    property int month: 0
    property var disabledKeys: []
    property int toggles: 0
    property var multiSelection: []
    property string order: "recentFirst"
    property string symbolName: ""
    property string stockSymbol: ""
    property string lastAsset: ""
    property url lastFile
    property url previewUrl
    property var store: null

    color: Appearance.isLight ? "#f2f2f5" : "#1c1c1f"
    onModeChanged: Appearance.mode = mode
    Component.onCompleted: Appearance.mode = mode

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14

        Flow {
            Layout.fillWidth: true
            spacing: 8
            TagFilterDropdown {
                objectName: "tags"
                items: root.tags
                itemCounts: root.tagCounts
                selection: root.tagSelection
                onEdited: (ids) => root.tagSelection = ids
            }
            CategoryFilterDropdown {
                objectName: "categories"
                title: "Catégories"
                items: root.categories
                selection: root.categorySelection
                onEdited: (ids) => root.categorySelection = ids
            }
            AlertStateDropdown {
                objectName: "alert"
                items: [{ key: "red", label: "En retard", color: "red" },
                        { key: "orange", label: "Bientôt à échéance", color: "orange" },
                        { key: "green", label: "Annulées", color: "green" }]
                selection: root.alert
                onEdited: (key) => root.alert = key
            }
            MultiStateDropdown {
                objectName: "states"
                items: [{ id: "En cours", label: "En cours", color: "blue" },
                        { id: "En attente", label: "En attente", color: "orange" },
                        { id: "Livré", label: "Livré", color: "green" }]
                useColorDot: false
                selection: root.stateSelection
                onEdited: (ids) => root.stateSelection = ids
            }
            YearPickerDropdown {
                objectName: "year"
                items: [2026, 2025, 2024]
                selection: root.year
                onEdited: (value) => root.year = value
            }
            MonthPickerDropdown {
                objectName: "month"
                items: [1, 2, 3, 8, 12]
                selection: root.month
                onEdited: (value) => root.month = value
            }
            CalendarFilterDropdown {
                objectName: "calendar"
                items: [{ key: "documents", label: "Factures et devis", hex: "#FF3B30" },
                        { key: "projects", label: "Activités", hex: "#34C759" },
                        { key: "custom_untagged", label: "Sans tag", hex: "#8E8E93" }]
                selection: root.disabledKeys
                onEdited: (keys) => root.disabledKeys = keys
                onToggled: root.toggles += 1
            }
            SortOrderMenu {
                objectName: "sort"
                order: root.order
                onChosen: (raw) => root.order = raw
            }
        }

        RowLayout {
            spacing: 16
            DropdownMultiSelect {
                objectName: "multi"
                Layout.preferredWidth: 260
                items: root.tags.map(t => ({ id: t.id, title: t.name, colorOption: t.colorOption }))
                placeholder: "Sélectionner des tags…"
                selection: root.multiSelection
                onEdited: (ids) => root.multiSelection = ids
            }
            TagQuickAdd {
                objectName: "quickAdd"
                Layout.preferredWidth: 460
                tags: root.tags
                onTagsEdited: (list) => root.tags = list
            }
        }

        RowLayout {
            spacing: 10
            Button { objectName: "openBrand"; text: "Logos"; onClicked: brand.open() }
            Button { objectName: "openStock"; text: "Stock"; onClicked: stock.open() }
            Button { objectName: "openSymbol"; text: "Symboles"; onClicked: symbols.open() }
            BrandLogoTile { asset: "icon_github"; size: 32 }
            BrandLogoTile { asset: "icon_urssaf"; size: 32 }
        }

        FilePreview {
            objectName: "preview"
            Layout.fillWidth: true
            Layout.fillHeight: true
            url: root.previewUrl
        }
    }

    BrandIconPicker {
        id: brand
        objectName: "brandPicker"
        store: root.store
        purposePrefix: "tool_logo"
        onSelectAsset: (name) => root.lastAsset = name
        onSelectFile: (url) => { root.lastFile = url; close() }
    }
    StockIconPicker {
        id: stock
        objectName: "stockPicker"
        store: root.store
        purposePrefix: "stock_photo"
        selectedIconName: root.stockSymbol
        onIconChosen: (name) => root.stockSymbol = name
        onSelectFile: (url) => { root.lastFile = url; close() }
    }
    SymbolIconPicker {
        id: symbols
        objectName: "symbolPicker"
        store: root.store
        purposePrefix: "project_photo"
        selectedIconName: root.symbolName
        onIconChosen: (name) => root.symbolName = name
        onSelectFile: (url) => { root.lastFile = url; close() }
    }
}
