// The option keywords of the qnopt functions. Each keyword is registered as a
// real constant qnopt::<keyword> whose value is its code; a script may also
// pass any real whose truncation toward zero is the code.
#pragma once

#include <cstdint>

namespace numora::qnopt {

enum OptionCode : int32_t {
  kOptMax = 0,
  kOptBuf = 1,
  kOptEps = 2,
  kOptDx = 3,
  kOptIt = 4,
  kOptIniMode = 5,
  kOptMode = 6,
  kOptStep = 7,
  kOptSame = 8,
  kOptSameEps = 9,
  kOptArray = 10,
  kOptArrayBegin = 11,
  kOptArrayStarter = 12,
  kOptDebug = 13,
  kOptExpand = 14,
  kOptContract = 15,
  kOptFast = 16,
  kOptBufD = 17,
  kOptDeep = 18,
  kOptMaxMax = 19,
  kOpt0 = 20,
  kOptBase = 21,
  kOptRange = 22,
  kOptAutoRange = 23,
  kOptMin0 = 24,
  kOptConFun = 25,
  kOptStarter = 26,
  kOptPara = 27,
  kOptThis = 28,
  kOptOut = 29,
  kOptNum = 30,
  kOptAbs = 31,
  kOptSameAbs = 32,
  kOptExact = 33,
  kOptOutMin = 34,
  kOptWayNull = 35,
  kOptWaySim = 36,
  kOptWaySimDeep = 37,
  kOptWayConfra = 38,
  kOptionCodeCount = 39,
};

// Keyword names in code order.
inline constexpr const char16_t* kOptionKeywords[kOptionCodeCount] = {
    u"optmax",          u"optbuf",        u"opteps",       u"optdx",       u"optit",     u"optinimode",
    u"optmode",         u"optstep",       u"optsame",      u"optsameeps",  u"optarray",  u"optarraybegin",
    u"optarraystarter", u"optdebug",      u"optexpand",    u"optcontract", u"optfast",   u"optbufd",
    u"optdeep",         u"optmaxmax",     u"opt0",         u"optbase",     u"optrange",  u"optautorange",
    u"optmin0",         u"optconfun",     u"optstarter",   u"optpara",     u"optthis",   u"optout",
    u"optnum",          u"optabs",        u"optsameabs",   u"optexact",    u"optoutmin", u"optwaynull",
    u"optwaysim",       u"optwaysimdeep", u"optwayconfra",
};

}  // namespace numora::qnopt
