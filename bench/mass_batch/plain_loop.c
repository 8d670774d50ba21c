// SPDX-License-Identifier: MIT
// The floor the mass batch is measured against: a plain C loop that reads
// the benchmark's formulas (element symbols and counts, nothing more), looks
// each symbol up in a small table of the batch's elements, and prints the
// same fields as `titralon --tsv mass -` with the seven default ions, with
// printf. No grammar, no checks beyond what the batch needs.
//   cc -O2 -o plain_loop plain_loop.c && ./plain_loop < formulas.txt
#include <stdio.h>
#include <string.h>

struct element {
  const char* symbol;
  double weight; /* CIAAW 2021 */
  double mass;   /* AME2020, the most abundant isotope */
};

static const struct element table[] = {
    {"C", 12.011, 12.0},
    {"H", 1.008, 1.007825031898},
    {"N", 14.007, 14.00307400425},
    {"O", 15.999, 15.99491461926},
    {"S", 32.06, 31.97207117354},
    {"P", 30.973761998, 30.97376199768},
    {"F", 18.998403162, 18.99840316207},
    {"Cl", 35.45, 34.968852694},
    {"Br", 79.904, 78.918337574},
    {"I", 126.90447, 126.904472592},
    {"Na", 22.98976928, 22.98976928195},
    {"K", 39.0983, 38.96370648482},
    {"Si", 28.085, 27.97692653442},
    {"Fe", 55.845, 55.934935537},
    {"Se", 78.971, 79.916521761},
    {"B", 10.81, 11.009305166},
    {"Mn", 54.938043, 54.938043040},
    {"Cu", 63.546, 62.929597119},
};
enum { ELEMENTS = sizeof table / sizeof table[0] };
static const double electron = 0.000548579909;

int main(void) {
  static char line[1 << 16];
  static char out[1 << 16];
  setvbuf(stdout, out, _IOFBF, sizeof out);
  const double h = table[1].mass, na = table[10].mass, k = table[11].mass;
  const double nh4 = table[2].mass + 4 * h, cl = table[7].mass;
  fputs(
      "formula\taverage_mass\tcomposition\tmonoisotopic_mass\tcharge\tmz\t[M]+\t[M+H]+\t"
      "[M+Na]+\t[M+K]+\t[M+NH4]+\t[M-H]-\t[M+Cl]-\tion_errors\tnote\terror\n",
      stdout);
  while (fgets(line, sizeof line, stdin)) {
    size_t n = strcspn(line, "\r\n");
    line[n] = '\0';
    if (n == 0) continue;
    int order[ELEMENTS], used = 0;
    long counts[ELEMENTS] = {0};
    for (size_t i = 0; i < n;) {
      char symbol[3] = {line[i++], 0, 0};
      if (line[i] >= 'a' && line[i] <= 'z') symbol[1] = line[i++];
      long count = 0;
      int digits = 0;
      while (line[i] >= '0' && line[i] <= '9') count = count * 10 + (line[i++] - '0'), ++digits;
      if (!digits) count = 1;
      int e = 0;
      while (e < ELEMENTS && strcmp(table[e].symbol, symbol) != 0) ++e;
      if (e == ELEMENTS) return 1;
      if (counts[e] == 0) order[used++] = e;
      counts[e] += count;
    }
    double average = 0, mono = 0;
    for (int j = 0; j < used; ++j) {
      average += counts[order[j]] * table[order[j]].weight;
      mono += counts[order[j]] * table[order[j]].mass;
    }
    printf("%s\t%.6f\t", line, average);
    for (int j = 0; j < used; ++j)
      printf("%s%s=%.4f", j ? ";" : "", table[order[j]].symbol,
             counts[order[j]] * table[order[j]].weight * 100 / average);
    printf("\t%.6f\t\t\t%.6f\t%.6f\t%.6f\t%.6f\t%.6f\t", mono, mono - electron, mono + h - electron,
           mono + na - electron, mono + k - electron, mono + nh4 - electron);
    if (counts[1] > 0)
      printf("%.6f\t%.6f\t\t\t\n", mono - h + electron, mono + cl + electron);
    else
      printf("\t%.6f\t[M-H]-=no H to take away\t\t\n", mono + cl + electron);
  }
  return 0;
}
