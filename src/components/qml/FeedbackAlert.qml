import QtQuick
import VelbraZevi

// The feedback message of the main view as an alert card with one "OK" button.
// It stays until the user presses "OK"; a new message replaces it in place.
//
//   FeedbackAlert {
//       feedback: contentView.components.appFeedback
//       onDismissed: contentView.components.clearAppFeedback()
//   }
AppAlert {
    id: root
    property actionFeedback feedback

    itemKey: feedback.identifier
    build: () => Alerts.feedbackAlert(root.feedback)
}
