#pragma once

// The two searches as a user meets them, in the whole window over the
// session of the store's default file: « d » typed in the documents list's
// field of the page header, and in the global search's field, in turn
// `repetitions` times. Prints the medians; true when the global search is
// drawn within 3 × the list's time and the median keystroke of each holds the
// interface thread 50 ms at most.
bool measureInWindow(int repetitions);
