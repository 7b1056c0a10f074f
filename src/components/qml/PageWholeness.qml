import QtQuick

// Whether the page holding `of` is whole: a page made by a SwapLoader is once
// that one shows it and what holds it is whole (the loaders around it say so
// by showsWholePage); an item elsewhere is at once. See PageListView.
QtObject {
    property Item of: null
    readonly property bool isWhole: {
        for (let up = of ? of.parent : null; up; up = up.parent) {
            if (up.showsWholePage !== undefined)
                return up.showsWholePage
        }
        return true
    }
}
