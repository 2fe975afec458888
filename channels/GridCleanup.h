#pragma once

class ChannelGridModel;

// Normalises the grid: a frequency text that reads as more than 200 and less
// than 500 MHz gets the six-decimal grouped form (anything else stays as
// typed); the bandwidth of a filled row becomes "25.0 KHz" or "12.5 KHz", that
// of a blank row the empty text.
void CleanupGrid(ChannelGridModel &grid);

// Cleans the grid up, then closes the empty rows: rows whose TX and RX texts
// are both the empty text (a cell of blanks counts as filled) give way to the
// rows below, which move up in order with all three texts.
void CompactGrid(ChannelGridModel &grid);

// Runs on every key release in the grid: with the cursor in the TX column,
// the RX cell of the current row takes the TX text. The key does not matter.
void GridKeyUp(ChannelGridModel &grid);
