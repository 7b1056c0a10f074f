import QtQuick
import VelbraZevi

// The feedback card of the main view's modal layer.
Item {
    id: host
    width: 800
    height: 600
    required property ComponentsState state

    FeedbackAlert {
        objectName: "feedbackAlert"
        feedback: host.state.appFeedback
        onDismissed: host.state.clearAppFeedback()
    }
}
