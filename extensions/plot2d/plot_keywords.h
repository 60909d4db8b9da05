// The words of the Plot language: keywords (I*), item options (A*) and
// values (V*), with the numbers the script sees as qn2d:: real constants.
#pragma once

#include <cstdint>
#include <span>

namespace numora::plot2d {

enum Keyword : int32_t {
  kIclear = 0,
  kIauto = 1,
  kIhand = 2,
  kInoshow = 3,
  kIxdynamic = 7,
  kIydynamic = 8,
  kIx = 9,
  kIy = 10,
  kIgarray = 11,
  kIiarray = 12,
  kIoarray = 13,
  kIufun = 14,
  kIifun = 15,
  kIpfun = 16,
  kItimer = 17,
  kIsetpara = 18,
  kItitle = 19,
  kIlable = 20,
  kIgrid = 21,
  kIaxisratio = 22,
  kIaxisnums = 23,
  kIaxisdigits = 25,
  kIborderpixels = 26,
  kIaxisshape = 27,
};

enum Option : int32_t {
  kAline = 30,
  kAdot = 31,
  kAdots = 32,
  kArange = 33,
  kAcolor = 34,
  kAthick = 35,
  kAshape = 36,
  kAlegend = 37,
  kAprecision = 38,
  kAdotsmax = 39,
  kAcut = 40,
};

// Line styles (an item drawn as a line) and dot shapes (drawn as dots).
enum LineStyle : int32_t { kVsolid, kVdash, kVdot, kVdashdot, kVdashdotdot, kVnull, kVinsideframe };
enum DotShape : int32_t {
  kVsdot,
  kVcircle,
  kVfork,
  kVcross,
  kVpozi,
  kVsquare,
  kVdiamond,
  kVupt,
  kVdpt,
  kVrpt,
  kVlpt,
  kVpentagram,
  kVhexagram,
};
enum AxisShape : int32_t { kVaxisnormal, kVaxissquare, kVaxisequal };

struct NamedValue {
  const char16_t* name;
  double value;
};

// The 64 constants in their order of registration.
std::span<const NamedValue> PlotConstants();

}  // namespace numora::plot2d
