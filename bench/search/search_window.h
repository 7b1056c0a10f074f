#pragma once

// The two searches as a user meets them, in the whole window over the
// session of the store's default file: « d » typed in the documents list's
// field of the page header, and in the global search's field, in turn
// `repetitions` times. Prints the medians; true when the global search is
// drawn within 3 × the list's time and the median keystroke of each holds the
// interface thread 50 ms at most.
bool measureInWindow(int repetitions);

// The first global search over the session of the store's default file, as a
// user meets it: the window opened on that session, the search's button
// clicked, « a » typed as soon as its field takes the focus. Prints the time
// to the frame that shows the hits and the longest the interface thread was
// held from the click to that frame; true when that hold is 50 ms at most.
bool measureFirstSearchInWindow(const char *session);
