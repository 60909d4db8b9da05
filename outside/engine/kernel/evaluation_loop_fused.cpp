// The evaluation loop built with fma (see evaluation_loop.h).
#define TAVRIX_FUSED_LOOP
#include "outside/engine/kernel/evaluation_loop.cpp"
