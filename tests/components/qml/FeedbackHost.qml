import QtQuick
import VelbraZevi

// The feedback card of a main view, bound to its feedback property.
Item {
    id: host
    width: 800
    height: 600
    required property QtObject state

    FeedbackAlert {
        objectName: "feedbackAlert"
        feedback: host.state.appFeedback
        onDismissed: host.state.appFeedback = Alerts.noFeedback()
    }
}
