// The level compiler is an executable; its command code is built into the tool tests from here.
#include "tools/levelc/Levelc.cpp"
