// One copy of the game as far as its best scores go, for the runs that
// kill copies while they save: reads the table as the game does at start,
// then enters the games given on the command line one by one, saying
// "saved <score>" once each is in the file.
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

#include "scores/best_scores.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SCORES-FILE SCORE...\n", argv[0]);
    return 2;
  }
  const std::string today = LocalDate(std::time(nullptr));
  BestScores scores(std::filesystem::path(argv[1]), std::cerr);
  scores.Load(today);
  for (int i = 2; i < argc; ++i) {
    const std::int32_t score = std::stoi(argv[i]);
    scores.Record(score, 1, today);
    if (!scores.SaveTrouble().empty()) return 1;
    std::printf("saved %d\n", score);
    std::fflush(stdout);
  }
  return 0;
}
