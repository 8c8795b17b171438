// The level generator is an executable; its code is built into the tool tests from here.
#include "tools/levelgen/ContentRules.cpp"
