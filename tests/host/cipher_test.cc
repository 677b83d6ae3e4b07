/*
 * Checks host::Cipher's Crypt. With action "C" it turns text into hexadecimal pairs, led by a seed
 * pair; with "D" it turns such pairs back. Each enciphered pair depends on its character, the
 * previous pair and a position in the 98-character key. FixedSeedCipher supplies the seed through
 * a callback so the output is predictable, while the other tests use the random default. The tests
 * cover round trips for every seed, the key wrap after 98 characters, hand-worked vectors, refused
 * actions, malformed input and the key length rule.
 */
#include "host/cipher.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A cipher whose next seed the test chooses.
class FixedSeedCipher {
 public:
  // seed_ is declared before cipher_, so it is set before the cipher is built. The callback reads
  // it through this at each use, which is how set_seed changes the seed of the next encipherment.
  explicit FixedSeedCipher(int seed = 0)
      : seed_(seed), cipher_(host::Cipher::kDefaultKey, [this] { return seed_; }) {}
  void set_seed(int seed) { seed_ = seed; }
  const host::Cipher& operator*() const { return cipher_; }
  const host::Cipher* operator->() const { return &cipher_; }

 private:
  int seed_;
  host::Cipher cipher_;
};

// Reads the two hexadecimal digits of pair pair_index as a number; pair 0 is the seed. For
// example, "10699F" at index 2 gives 0x9F.
unsigned pair_value(const std::string& enciphered, std::size_t pair_index) {
  return static_cast<unsigned>(std::stoul(enciphered.substr(2 * pair_index, 2), nullptr, 16));
}

TEST(Cipher, EveryCodeFrom1To254SurvivesEverySeed) {
  FixedSeedCipher cipher;
  std::string all_codes;
  for (int code = 1; code <= 254; ++code) all_codes += static_cast<char>(code);
  // Every seed value from 0 to 255 is tried, first with one string holding codes 1 to 254 and then
  // with each code alone. The enciphered length is one seed pair plus one pair per character.
  for (int seed = 0; seed <= 255; ++seed) {
    cipher.set_seed(seed);
    std::string enciphered = cipher->Crypt("C", all_codes);
    ASSERT_EQ(enciphered.size(), 2 + 2 * all_codes.size());
    ASSERT_EQ(cipher->Crypt("D", enciphered), all_codes) << "seed " << seed;
    for (int code = 1; code <= 254; ++code) {
      std::string one(1, static_cast<char>(code));
      ASSERT_EQ(cipher->Crypt("D", cipher->Crypt("C", one)), one)
          << "seed " << seed << " code " << code;
    }
  }
}

TEST(Cipher, NinetyNinthCharacterWrapsToTheFirstKeyPosition) {
  FixedSeedCipher cipher(77);
  const std::string text(99, 'A');
  std::string enciphered = cipher->Crypt("C", text);
  ASSERT_EQ(enciphered.size(), 2u + 2u * 99u);
  const std::string key = host::Cipher::kDefaultKey;
  // Pair 0 is the seed; pair i enciphers character i with key position i (1-based).
  unsigned previous = pair_value(enciphered, 98);
  // Character 99 is past the 98-character key, so it uses key[0] again; character 98 below uses
  // key[97], the last position.
  unsigned expected = ((65 + previous) % 255) ^ static_cast<unsigned char>(key[0]);
  EXPECT_EQ(pair_value(enciphered, 99), expected);
  unsigned before_wrap =
      ((65 + pair_value(enciphered, 97)) % 255) ^ static_cast<unsigned char>(key[97]);
  EXPECT_EQ(pair_value(enciphered, 98), before_wrap);
  EXPECT_EQ(cipher->Crypt("D", enciphered), text);
}

// Worked out by hand from the algorithm with the built-in key ("84..."):
// 'A' + seed 0x10 = 0x51, xor '8' (0x38) = 0x69; 'B' + 0x69 = 0xAB, xor '4' (0x34) = 0x9F.
// 'z' + seed 0xF0 = 362 mod 255 = 0x6B, xor '8' = 0x53.
struct HandVector {
  int seed;
  const char* plain;
  const char* enciphered;
};

TEST(Cipher, HandWorkedVectorsEncipherAndDecipher) {
  const HandVector vectors[] = {
      {0x10, "AB", "10699F"},
      {0xF0, "z", "F053"},
  };
  FixedSeedCipher cipher;
  for (const HandVector& vector : vectors) {
    cipher.set_seed(vector.seed);
    EXPECT_EQ(cipher->Crypt("C", vector.plain), vector.enciphered);
    EXPECT_EQ(cipher->Crypt("D", vector.enciphered), vector.plain);
  }
  EXPECT_EQ(cipher->Crypt("D", "f053"), "z") << "lower-case hexadecimal is accepted";
}

TEST(Cipher, ActionsOtherThanUpperCaseCOrDGiveEmptyText) {
  FixedSeedCipher cipher(1);
  // Only exactly "C" and "D" act: lower case, empty and longer actions return empty text, and
  // empty input gives empty output for both actions.
  const char* actions[] = {"c", "d", "", "X", "CD"};
  for (const char* action : actions) {
    EXPECT_EQ(cipher->Crypt(action, "USUARIO"), "") << "action '" << action << "'";
  }
  EXPECT_EQ(cipher->Crypt("C", ""), "");
  EXPECT_EQ(cipher->Crypt("D", ""), "");
}

TEST(Cipher, TextThatIsNotHexadecimalPairsRaises) {
  FixedSeedCipher cipher;
  // None of these is a seed pair followed by at least one whole hexadecimal pair: they hold
  // non-digits or a space, are a lone seed or an odd count of digits, or are plain words.
  const char* bad_texts[] = {"10ZZ", "ZZ69", "10 9", "10", "10A", "CONEXAO", "SINCRONISMO"};
  for (const char* text : bad_texts) {
    EXPECT_THROW(cipher->Crypt("D", text), host::CipherFormatError) << text;
  }
}

TEST(Cipher, SameTextEnciphersDifferentlyAndAlwaysDecipherBack) {
  host::Cipher cipher;  // random seeds
  std::set<std::string> forms;
  for (int i = 0; i < 20; ++i) {
    std::string enciphered = cipher.Crypt("C", "senha secreta");
    EXPECT_EQ(cipher.Crypt("D", enciphered), "senha secreta");
    forms.insert(enciphered);
  }
  // With random seeds, twenty encipherings are expected to give at least two different forms,
  // while each one still deciphers back.
  EXPECT_GT(forms.size(), 1u);
}

TEST(Cipher, AnotherKeyCannotReadTheText) {
  host::Cipher ours;
  host::Cipher other(std::string(98, 'Q'));
  std::string enciphered = ours.Crypt("C", "USUARIO");
  // Deciphering with a 98-character key of 'Q's gives something else, yet that key reads its own
  // output.
  EXPECT_NE(other.Crypt("D", enciphered), "USUARIO");
  EXPECT_EQ(other.Crypt("D", other.Crypt("C", "USUARIO")), "USUARIO");
}

TEST(Cipher, KeyMustHave98Characters) {
  EXPECT_THROW(host::Cipher(std::string(97, 'A')), std::invalid_argument);
  EXPECT_THROW(host::Cipher(std::string(99, 'A')), std::invalid_argument);
  EXPECT_EQ(std::string(host::Cipher::kDefaultKey).size(), host::Cipher::kKeyLength);
}

}  // namespace
