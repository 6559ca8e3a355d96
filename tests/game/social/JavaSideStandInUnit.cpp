// The desktop Java-side stand-in lives in desktop/, which only the program builds; its tests
// need it compiled in here too.
#include "desktop/JavaSideStandIn.cpp"
