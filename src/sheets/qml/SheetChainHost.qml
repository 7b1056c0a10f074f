import QtQuick
import QtQuick.Controls
import VelbraZevi

// The sheets of the chain, each a modal popup centred over the window (no
// click outside closes it; Escape asks the chain, which goes through the
// unsaved-changes guard), and the cards that show above every sheet and
// every screen of the window. Further cards of the window go inside it.
//
//   SheetChainHost {
//       anchors.fill: parent
//       sheets: contentView.sheets
//       suspended: contentView.shell.isLocked
//       feedback: contentView.components.appFeedback
//       onFeedbackDismissed: contentView.components.clearAppFeedback()
//       AppAlert { isPresented: …; build: …; onDismissed: … }
//   }
Item {
    id: root
    objectName: "sheetChainHost"
    required property SheetsState sheets
    // The feedback card of the window, drawn above the sheets.
    property actionFeedback feedback
    signal feedbackDismissed()
    // The sheets stay, hidden with what they hold, while the window is locked.
    property bool suspended: false
    // The cards that tell of the session (its questions, its feedback) wait,
    // unseen, while it is locked, and show again on top once it is unlocked.
    property bool locked: false
    // The cards of the window come one at a time, whole, in the order asked.
    readonly property AlertTurns cardTurns: AlertTurns {}
    // Cards of the window, drawn in the card layer like the sheets' own.
    default property alias cards: extraCards.data

    // Room kept free around a sheet inside the window.
    readonly property real margin: 20

    // Each kind's content is read and compiled on the engine's loading
    // thread ahead of its first opening, which then only makes the sheet.
    // The components are kept so that the engine keeps what it compiled.
    property list<Component> readAhead
    Component.onCompleted: {
        const components = []
        for (const source of root.sheets.chain.contentSources())
            components.push(Qt.createComponent(source, Component.Asynchronous, root))
        readAhead = components
        for (let i = 0; i < extraCards.children.length; ++i) {
            const card = extraCards.children[i]
            if (card.turns !== undefined)
                card.turns = root.cardTurns
        }
    }

    // A drop-down, menu or picker opened inside a sheet opens above it.
    PopupStacking { overlay: root.Overlay.overlay }

    Repeater {
        model: root.sheets.chain
        delegate: Item {
            id: entry
            objectName: "sheetEntry"
            readonly property alias popup: popup
            required property string sheetKey
            required property string kind
            required property bool editing
            required property var payload
            required property url contentSource
            required property string title
            required property int depth

            Popup {
                id: popup
                objectName: "sheetPopup"
                property string kind: entry.kind
                property string sheetKey: entry.sheetKey
                property alias content: loader.item
                parent: Overlay.overlay
                modal: true
                dim: true
                focus: true
                closePolicy: Popup.NoAutoClose
                z: 10 + entry.depth
                padding: 0
                readonly property size resolved: root.sheets.chain.sheetSize(
                    entry.kind, loader.item ? loader.item.implicitWidth : 0, loader.item ? loader.item.implicitHeight : 0,
                    (parent ? parent.width : 0) - 2 * root.margin, (parent ? parent.height : 0) - 2 * root.margin)
                width: resolved.width
                height: resolved.height
                x: parent ? Math.round((parent.width - width) / 2) : 0
                y: parent ? Math.round((parent.height - height) / 2) : 0

                Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }
                // The window's gradient under every sheet; contents draw on it.
                background: WindowBackground {
                    radius: 18
                    borderWidth: 1
                    borderColors: [Appearance.isLight ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.1)]
                }
                enter: Transition {
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180; easing.type: Easing.OutQuad }
                    NumberAnimation { property: "scale"; from: 0.97; to: 1; duration: 180; easing.type: Easing.OutQuad }
                }

                contentItem: FocusScope {
                    id: scope
                    focus: true
                    clip: true
                    Keys.onEscapePressed: (event) => {
                        root.sheets.chain.escape()
                        event.accepted = true
                    }
                    Loader {
                        id: loader
                        objectName: "sheetContentLoader"
                        anchors.fill: parent
                        focus: true
                        source: entry.contentSource
                        onLoaded: {
                            const values = {
                                sheets: root.sheets, sheetKey: entry.sheetKey, kind: entry.kind,
                                editing: entry.editing, payload: entry.payload, title: entry.title
                            }
                            for (const name in values) {
                                if (name in item)
                                    item[name] = values[name]
                            }
                            item.focus = true
                        }
                    }
                }

                visible: !root.suspended
            }
        }
    }

    // Cards shown above the sheets: the unsaved-changes question, the deletion
    // confirmation and the feedback. The layer takes the input only while one shows.
    Popup {
        id: cardLayer
        objectName: "sheetCardLayer"
        parent: Overlay.overlay
        z: 1000
        modal: true
        dim: false
        focus: true
        closePolicy: Popup.NoAutoClose
        padding: 0
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        background: null
        visible: unsavedAlert.takesInput || deletionAlert.takesInput || feedbackAlert.takesInput
                 || extraCards.anyShown
        // The keyboard comes back to what held it before the cards showed: a
        // closing popup hands it to the window's root item, and the cards,
        // made outside the window until the layer opens, cannot tell what held it.
        property Item focusAtOpen: null
        onAboutToShow: focusAtOpen = root.Window.activeFocusItem
        onClosed: {
            const item = focusAtOpen
            focusAtOpen = null
            let inLayer = false
            for (let up = item; up; up = up.parent)
                inLayer = inLayer || up === cardLayer.contentItem
            if (item && item.visible && !inLayer && root.Window.activeFocusItem === root.Window.contentItem)
                item.forceActiveFocus()
        }

        contentItem: FocusScope {
            focus: true
            Keys.onEscapePressed: (event) => {
                if (unsavedAlert.presenter.isVisible)
                    root.sheets.unsavedChanges.showUnsavedChangesAlert = false
                else if (deletionAlert.presenter.isVisible)
                    root.sheets.cancelDeletion()
                else if (feedbackAlert.presenter.isVisible)
                    root.feedbackDismissed()
                else if (!extraCards.cancelShown())
                    return
                event.accepted = true
            }

            UnsavedChangesAlert {
                id: unsavedAlert
                objectName: "unsavedChangesAlert"
                guard: root.sheets.unsavedChanges
                turns: root.cardTurns
                available: !root.locked
            }
            AppAlert {
                id: deletionAlert
                objectName: "deletionAlert"
                turns: root.cardTurns
                available: !root.locked
                itemKey: root.sheets.deletionTargetID
                build: () => root.sheets.deletionAlertConfig()
                onDismissed: root.sheets.cancelDeletion()
            }
            Item {
                id: extraCards
                anchors.fill: parent
                // The topmost card of the window that shows, cancelled as by its « Annuler ».
                function cancelShown() {
                    for (let i = children.length - 1; i >= 0; --i) {
                        const card = children[i]
                        if (card.shown === true && typeof card.cancel === "function" && card.cancel())
                            return true
                    }
                    return false
                }
                readonly property bool anyShown: {
                    for (let i = 0; i < children.length; ++i) {
                        const card = children[i]
                        if (card.takesInput === true)
                            return true
                    }
                    return false
                }
            }
            FeedbackAlert {
                id: feedbackAlert
                objectName: "feedbackAlert"
                turns: root.cardTurns
                available: !root.locked
                feedback: root.feedback
                onDismissed: root.feedbackDismissed()
            }
        }
    }
}
