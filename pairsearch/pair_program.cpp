#include "pair_program.h"

#include <string>

#include "graph_record.h"
#include "program_start.h"
#include "protocol.h"

using graphtext::RunProtocol;
using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

// The current record, program-wide as every working table of the tool chain.
TGRAF G;

// "Dominujuca kruznica: (L)", then a blank and each cycle vertex.
void write_cycle_line(TextWriter& file, const TGRAF& G) {
  file.write("Dominujuca kruznica: (");
  file.write_int(G.DLZKA_DOM);
  file.write_char(')');
  for (int16_t i = 1; i <= G.DLZKA_DOM; ++i) {
    file.write_char(' ');
    file.write_int(G.DOMINUJUCA[i]);
  }
  file.end_line();
}

void write_matching(TextWriter& file, const char* caption, const PARENIE& M) {
  file.write(caption);
  file.end_line();
  for (int16_t k = 1; k <= M.POCET_HRAN; ++k) {
    file.write_int(M.V1[k]);
    file.write_char(' ');
    file.write_int(M.V2[k]);
    file.end_line();
  }
}

// The label, then the text, as one console line.
void write_console_line(int32_t cislo, const char* text) {
  TextWriter& console = TextWriter::console();
  console.write_int(cislo);
  console.write(text);
  console.end_line();
}

// The first three lines of a no-pair or no-cycle block; the empty line closes it.
void write_block_head(TextWriter& file, int32_t cislo, const TGRAF& G, const char* verdict) {
  file.write_int(cislo);
  file.end_line();
  write_cycle_line(file, G);
  file.write(verdict);
  file.end_line();
}

class PairRun {
 public:
  PairRun(const PairProgram& program, PairSearch search) : program_(program), search_(search) {}

  int run() {
    // Every file is opened before anything is written, and the outputs are emptied only
    // once the first block is whole: a missing input or a first record refused leaves
    // earlier results as they were.
    graphtext::RunFiles files;
    files.lock_folders_of({program_.result, program_.protocol});
    files.open_input(F_, program_.input);
    files.open_output(VYSTUP_, program_.result);
    PROTOKOL_.create(files, program_.protocol);
    int32_t ZNACKA = 0;
    while (graphtext::more_graph_records(F_)) {
      READ_CYCLE_RECORD(F_, ZNACKA, G, read_graph_);
      if (G.DLZKA_DOM > 0) {
        REQUIRE_DOMINATING_CYCLE(F_, ZNACKA, G);
        search_record(ZNACKA);
      } else {
        record_without_cycle(ZNACKA);
      }
    }
    PROTOKOL_.finish_pair_search();
    F_.close();
    VYSTUP_.close();
    PROTOKOL_.close();
    return 0;
  }

 private:
  // Each record is counted before anything of it is written, so that a label by
  // position is the record's own position.
  int32_t label(int32_t ZNACKA) const {
    return program_.label == RecordLabel::GraphNumber
               ? ZNACKA
               : PROTOKOL_.found + PROTOKOL_.unfound;
  }

  void search_record(int32_t ZNACKA) {
    graphtext::set_failure_context("searching \"%s\", record %d (graph %d)", F_.name(),
                                   F_.record_number(), ZNACKA);
    const VYSLEDOK_2DBP vysledok = search_(G);
    graphtext::set_failure_context("%s", "");
    if (vysledok.NAJDENE) {
      ++PROTOKOL_.found;
      const int32_t cislo = label(ZNACKA);
      VYPISANIE(VYSTUP_, cislo, G, vysledok.M1, vysledok.M2);
      write_console_line(cislo, " Boli najdene 2DBP pre tuto dominujucu kruznicu.");
    } else {
      ++PROTOKOL_.unfound;
      const int32_t cislo = label(ZNACKA);
      write_block_head(VYSTUP_, cislo, G,
                       "Pre tento graf a dominujucu kruznicu sa nenasli ziadne 2DBP.");
      VYSTUP_.end_line();
      VYSTUP_.end_record();
      graphtext::write_list_entry(PROTOKOL_.file, PROTOKOL_.unfound, cislo);
      // Announced once the block is whole in the buffer: a run ended by a signal writes
      // it out.
      write_console_line(cislo, " 2DBP sa nenasli pre tuto dominujucu kruznicu.");
    }
  }

  void record_without_cycle(int32_t ZNACKA) {
    if (program_.no_cycle_counts_as_found) ++PROTOKOL_.found;
    const int32_t cislo = label(ZNACKA);
    write_block_head(VYSTUP_, cislo, G, "Pre tento graf nie je najdena dominujuca kruznica.");
    VYSTUP_.end_line();
    VYSTUP_.end_record();
    write_console_line(cislo, " Pre tento graf nie je najdena dominujuca kruznica.");
  }

  const PairProgram& program_;
  PairSearch search_;
  TextReader F_;
  TextWriter VYSTUP_;
  RunProtocol PROTOKOL_;
  // The input graph as the record reader reads it, kept for the whole run.
  graphtext::InputGraph read_graph_;
};

}  // namespace

void VYPISANIE(TextWriter& VYSTUP, int32_t cislo, const TGRAF& G, const PARENIE& M1,
               const PARENIE& M2) {
  VYSTUP.write_int(cislo);
  VYSTUP.end_line();
  write_cycle_line(VYSTUP, G);
  write_matching(VYSTUP, "Prve bipartizujuce parenie:", M1);
  write_matching(VYSTUP, "Druhe bipartizujuce parenie:", M2);
  VYSTUP.end_line();
  VYSTUP.end_record();
}

void REQUIRE_SEARCHABLE_RECORD(const TextReader& file, int32_t number, const TGRAF& graph) {
  if (graph.DLZKA_DOM < 1) return;
  REQUIRE_DOMINATING_CYCLE(file, number, graph);
  REQUIRE_SEARCHABLE_CYCLE(graph);
}

int run_pair_search(const PairProgram& program, PairSearch search) {
  PairRun run(program, search);
  return run.run();
}

int run_pair_search_program(int argc, char** argv, PairProgram program, const PairSearchHelp& help) {
  // A cubic graph has an even number of vertices; a dominating cycle of L vertices leaves
  // (L - k) / 2 items, k the vertices off it, so at most half the graph's vertices.
  const int32_t largest = MAX_VRCHOLOV_ZAZNAMU / 2 * 2;
  const std::string does = std::string(help.does) + "Takes records of graphs of at most " +
                           std::to_string(largest) + " vertices (a dominating cycle of such a\ngraph leaves at most " +
                           std::to_string(largest / 2) +
                           " chords and vertices off it); a record of a larger graph\nstops the run with code 106.\n";
  const graphtext::FileOption files[] = {
      {"-i", "--input", "INPUT", &program.input, help.input},
      {"-o", "--output", "OUTPUT", &program.result, help.result},
      {"-p", "--protocol", "PROTOCOL", &program.protocol, help.protocol},
  };
  graphtext::start_program(argc, argv,
                           {.name = help.name, .does = does.c_str(), .files = files, .console = help.console});
  return run_pair_search(program);
}
