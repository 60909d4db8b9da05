// The arithmetic behind the plot dialogs, free of any window: stepping and
// resetting a range's ends, widening and narrowing a range, and the list of
// an item's points that the data-selection dialog shows and picks from.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace numora::plot2d {

// The lower end moved by delta, when it stays below hi.
std::optional<double> MovedLow(double lo, double hi, double delta);
// The upper end moved by delta, when it stays above lo.
std::optional<double> MovedHigh(double lo, double hi, double delta);

// "扩大范围" (widen) and "缩小范围" (narrow) by step: ends that cross are
// exchanged, ends that meet are moved apart by half the step's size each.
void WidenRange(double& lo, double& hi, double step, bool widen);

// A point as the dialog lists it: x and y with 16 digits, joined by " , ".
std::u16string PointEntryText(double x, double y);
// The number an entry starts with (its x) and the one after its first comma
// (its y); 0 when there is none.
double EntryX(const std::u16string& entry);
double EntryY(const std::u16string& entry);

// The entries of the points, or nothing when the x values do not increase
// strictly.
std::optional<std::vector<std::u16string>> PointEntries(const std::vector<double>& x,
                                                        const std::vector<double>& y);

// The entry nearest to v among neighbours x[i-1] <= v <= x[i] (the right one
// from the middle on); -1 when v lies between no two entries.
int PickEntry(const std::vector<double>& x, double v);

// Where an entry with this x goes in a list kept in ascending x: the index of
// the first entry with a larger x, or -1 when an entry with an equal x is there.
int SortedInsertIndex(const std::vector<double>& x, double value);

// A field's text as a decimal real; text that is no number reads as 0.
double FieldValue(const std::u16string& text);

}  // namespace numora::plot2d
