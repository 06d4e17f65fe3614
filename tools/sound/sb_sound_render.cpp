// Plays the sound files of a staging folder through the sound kit's own mixer, offline, and
// writes what a player would hear as 16-bit stereo WAV files, for listening and measuring:
//   sb_sound_render --from DIR --out DIR [--seconds S] [--game-volumes]
// Each DIR/snd/<name>.wav or .mod becomes OUT/<name>.wav (tunes looped for S seconds, 8 by
// default), and OUT/scene.wav plays the first game tune with effects over it. With
// --game-volumes the master volumes are the game's first ones (sounds 30, music 20 of 64);
// otherwise both are full, where the kit leaves the files' own levels as they are.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "WaveFile.h"
#include "soundkit/SoundKit.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kGameSoundVolume = 30;
constexpr int kGameMusicVolume = 20;

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeStereoWave(const fs::path& path, const std::vector<int16_t>& interleaved) {
  const std::vector<uint8_t> bytes = sbsound::encodeWave16(interleaved, kRate, 2);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

struct Options {
  fs::path from, out;
  double seconds = 8.0;
  bool gameVolumes = false;
};

class Renderer {
 public:
  explicit Renderer(const Options& options) : options_(options) {
    speaker_.setSoundMasterVolume(options.gameVolumes ? kGameSoundVolume : soundkit::kMaxVolume);
    speaker_.setMusicMasterVolume(options.gameVolumes ? kGameMusicVolume : soundkit::kMaxVolume);
    if (speaker_.openOffline(kRate, 16, true, 1, 4) != soundkit::kOk)
      throw std::runtime_error("the offline mixer does not open");
  }

  void load(const fs::path& file) {
    const std::vector<uint8_t> bytes = readFile(file);
    const std::string name = file.stem().string();
    if (file.extension() == ".wav") {
      if (sounds_[name].load(bytes.data(), bytes.size()) != soundkit::kOk)
        throw std::runtime_error(file.string() + " does not load as a sound");
    } else if (music_[name].load(bytes.data(), bytes.size()) != soundkit::kOk) {
      throw std::runtime_error(file.string() + " does not load as music");
    }
  }

  void renderEach() {
    for (auto& [name, sound] : sounds_) {
      const int channel = speaker_.playSound(&sound);
      // The move sound loops while a bead travels: let it run a while.
      if (name == "move") speaker_.channel(channel)->setLoop(true);
      const double seconds =
          name == "move" ? 1.0 : static_cast<double>(sound.frameCount()) / sound.sampleRate() + 0.1;
      write(name, mix(seconds));
      stopAll();
    }
    for (auto& [name, music] : music_) {
      speaker_.channel(speaker_.playMusic(&music))->setLoop(true);
      write(name, mix(options_.seconds));
      stopAll();
    }
  }

  // A game tune with a game's worth of effects over it.
  void renderScene() {
    if (!music_.contains("game1")) return;
    speaker_.channel(speaker_.playMusic(&music_["game1"]))->setLoop(true);
    std::vector<int16_t> scene = mix(1.0);
    const char* const moves[] = {"select", "move", "inc",    "select", "move", "dec",    "fun",
                                 "select", "no",   "select", "move",   "dec",  "victory"};
    for (const char* name : moves) {
      if (!sounds_.contains(name)) continue;
      const int channel = speaker_.playSound(&sounds_[name]);
      const bool rolls = std::string(name) == "move";
      if (rolls && channel >= 0) speaker_.channel(channel)->setLoop(true);
      const std::vector<int16_t> part = mix(rolls ? 0.5 : 0.6);
      if (rolls && channel >= 0) speaker_.channel(channel)->setLoop(false);
      scene.insert(scene.end(), part.begin(), part.end());
    }
    const std::vector<int16_t> tail = mix(2.0);
    scene.insert(scene.end(), tail.begin(), tail.end());
    write("scene", scene);
    stopAll();
  }

 private:
  std::vector<int16_t> mix(double seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    speaker_.mixInto(out.data(), frames);
    return out;
  }

  void stopAll() {
    // Closing drops every channel; the files stay loaded for the next render.
    speaker_.close();
    if (speaker_.openOffline(kRate, 16, true, 1, 4) != soundkit::kOk)
      throw std::runtime_error("the offline mixer does not reopen");
  }

  void write(const std::string& name, const std::vector<int16_t>& samples) {
    writeStereoWave(options_.out / (name + ".wav"), samples);
    std::cout << (options_.out / (name + ".wav")).string() << '\n';
  }

  const Options& options_;
  hssSpeaker speaker_;
  std::map<std::string, hssSound> sounds_;
  std::map<std::string, hssMusic> music_;
};

int run(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--from" && i + 1 < argc)
      options.from = argv[++i];
    else if (word == "--out" && i + 1 < argc)
      options.out = argv[++i];
    else if (word == "--seconds" && i + 1 < argc)
      options.seconds = std::stod(argv[++i]);
    else if (word == "--game-volumes")
      options.gameVolumes = true;
    else
      throw std::runtime_error("unknown option " + word);
  }
  if (options.from.empty() || options.out.empty())
    throw std::runtime_error(
        "usage: sb_sound_render --from DIR --out DIR [--seconds S] [--game-volumes]");
  fs::create_directories(options.out);
  Renderer renderer(options);
  for (const fs::directory_entry& entry : fs::directory_iterator(options.from / "snd")) {
    if (entry.path().extension() == ".wav" || entry.path().extension() == ".mod")
      renderer.load(entry.path());
  }
  renderer.renderEach();
  renderer.renderScene();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "sb_sound_render: " << e.what() << '\n';
  }
  return 1;
}
