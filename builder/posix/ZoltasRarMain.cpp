// ZoltasRarMain.cpp — zoltas-rar a [-m0..-m5] [-s] [-md<size>] <archive> <folder>.
#include <iostream>

#include "rarwrite/command/RunRarCommand.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return zi::rarwrite::RunRarCommand(arguments, std::cout, std::cerr);
}
