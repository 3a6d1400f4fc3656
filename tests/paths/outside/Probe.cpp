int Generated();

// Names its own file, as an assertion would.
const char* ProbeFile() {
    return Generated() == 7 ? __FILE__ : nullptr;
}
