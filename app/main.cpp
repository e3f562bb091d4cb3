/*
 * Hands the words after the program name to RunForgeline and returns its result as the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/forgeline_main.hpp"

int main(int argc, char** argv) {
  return fl::app::RunForgeline(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
