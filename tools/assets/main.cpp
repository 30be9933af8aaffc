// morvelan_assetgen <folder>: writes the default skin, sounds and music.
#include <exception>
#include <iostream>

#include "asset_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: morvelan_assetgen <output folder>\n";
    return 2;
  }
  try {
    WriteAssets(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "morvelan_assetgen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
