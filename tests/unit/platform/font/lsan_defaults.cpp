// fontconfig keeps its configuration for the life of the process. The
// suppression file in tests/ says so too, but its path arrives through the
// environment, which the runner may not pass on; built in, it always holds.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}
