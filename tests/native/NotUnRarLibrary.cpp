// NotUnRarLibrary.cpp — a shared library that loads fine but exports no UnRAR interface.
extern "C" int NotTheUnRarInterface() { return 0; }
