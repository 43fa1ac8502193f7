// Placeholder until the terminal host is written.
int main() {
  return 0;
}
