// The catalogue built from the server's answers: one entry per listed project, the link arrays
// and the seven rotation lists.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "houseads/catalogue_fixture.h"

namespace hunt::test_houseads {
namespace {

using Lists = std::vector<int32_t>;

// Feeds project numbers, promo texts and link records to BuildCatalogue, then compares the entries
// in adData and the rotation lists, which hold positions in adData and not project numbers. The
// first test is a table whose cases run one after another on the same controller, so whatever a
// rebuild left over from the case before would break the comparison. The other two tests call the
// static lookups that filter records by project and kind, and draw promo texts from a built
// catalogue.
class CatalogueTest : public CatalogueFixture {};

TEST_F(CatalogueTest, EachCaseFillsTheEntriesAndListsAsTheAnswersSay) {
  struct Case {
    const char* name;
    std::vector<int32_t> projects;
    std::vector<PromoText> promos;
    std::vector<CrossPromoURL> links;
    // Expected positions in adData: with projects {12, 13}, a list of {1} means project 13.
    Lists icon, interstitial, video, interstitialVideo;  // banner, native and native video follow them
    // Looks at the entries once the lists are compared. A failing ASSERT inside it returns from
    // this function only, so the loop still runs the remaining cases.
    std::function<void(const std::vector<AdData>&)> check;
  };
  const Case cases[] = {
      {"a project without link records keeps its place and joins no list",
       {12, 13},
       {{13, "Play 13"}},
       {Link(13, AdTypes::ICON, "13/icon.png")},
       {1},
       {},
       {},
       {},
       [](const auto& data) {
         ASSERT_EQ(data.size(), 2u);
         EXPECT_EQ(data[0].project, 12);
         // An entry takes its name from a link record and project 12 has none, so the name stays
         // unset. The missing promo messages are likewise an unset optional, not an empty vector.
         EXPECT_FALSE(data[0].name);
         EXPECT_FALSE(data[0].promoMessage);
         EXPECT_EQ(data[1].name, "Game 13");
         EXPECT_EQ(data[1].promoMessage, std::vector<std::string>{"Play 13"});
       }},
      {"two icon records keep the last link and list the project once",
       {12},
       {},
       {Link(12, AdTypes::ICON, "12/a.png"), Link(12, AdTypes::ICON, "12/b.png")},
       {0},
       {},
       {},
       {},
       [](const auto& data) {
         // Both records write the same single field, so the later one wins, while the icon list is
         // {0} and not {0, 0}.
         EXPECT_EQ(data[0].iconFileLink, "12/b.png");
         EXPECT_FALSE(data[0].promoMessage);
       }},
      {"an empty icon link is kept but lists nothing",
       {12},
       {},
       {Link(12, AdTypes::ICON, "12/a.png"), Link(12, AdTypes::ICON, "")},
       {0},
       {},
       {},
       {},
       [](const auto& data) { EXPECT_EQ(data[0].iconFileLink, ""); }},
      {"empty interstitial links are collected but do not list the project",
       {12, 13},
       {},
       {Link(12, AdTypes::INTERSTITIAL, ""), Link(13, AdTypes::INTERSTITIAL, ""),
        Link(13, AdTypes::INTERSTITIAL, "13/b.jpg")},
       {},
       {1},
       {},
       {},
       [](const auto& data) {
         // An empty link still takes a slot in the array, but a project needs at least one
         // non-empty link to be listed. Project 12 has only "" and is left out; project 13 has
         // "13/b.jpg" as well and gives the list {1}.
         EXPECT_EQ(data[0].interstitialFileLink, std::vector<std::string>{""});
         EXPECT_EQ(data[1].interstitialFileLink, (std::vector<std::string>{"", "13/b.jpg"}));
       }},
      {"links of unlisted projects and unknown kinds are ignored",
       {12},
       {{99, "Not ours"}},
       {Link(99, AdTypes::ICON, "99/icon.png"), Link(12, AdTypes::NATIVE, "12/n.png"),
        Link(12, AdTypes::REWARDED, "12/r.png"), Link(12, AdTypes::VIDEO, "12/v.mp4")},
       {},
       {},
       {0},
       {},
       [](const auto& data) {
         // Records for project 99 must not add an entry of their own; only the project list does
         // that.
         ASSERT_EQ(data.size(), 1u);
         EXPECT_FALSE(data[0].iconFileLink);
         EXPECT_FALSE(data[0].promoMessage);
         EXPECT_EQ(data[0].videoFileLink, std::vector<std::string>{"12/v.mp4"});
         // Native ads rotate over the interstitial images, yet a record of kind NATIVE adds
         // nothing to that array.
         EXPECT_TRUE(data[0].interstitialFileLink.empty());
       }},
      {"the first record names the project; every kind keeps server order",
       {12, 13},
       {{12, "One"}, {13, "Other"}, {12, "Two"}},
       {{"First", 12, 7, "12/iv.mp4", "https://a"},
        {"Second", 12, 2, "12/i1.jpg", "https://b"},
        Link(13, AdTypes::INTERSTITIALVIDEO, "13/iv.webm"),
        {"Third", 12, 2, "12/i2.png", "https://c"},
        {"Fourth", 12, 1, "12/icon.png", "https://d"}},
       {0},
       {0},
       {},
       {0, 1},
       [](const auto& data) {
         // Name and store link come from the first record in server order whatever its kind: here
         // a kind 7 record, ahead of the icon's.
         EXPECT_EQ(data[0].name, "First");
         EXPECT_EQ(data[0].downloadLink, "https://a");
         // Project 13's "Other" stands between the two messages and is skipped without disturbing
         // their order.
         EXPECT_EQ(data[0].promoMessage, (std::vector<std::string>{"One", "Two"}));
         EXPECT_EQ(data[0].interstitialFileLink, (std::vector<std::string>{"12/i1.jpg", "12/i2.png"}));
         EXPECT_EQ(data[0].interstitialVideoLink, std::vector<std::string>{"12/iv.mp4"});
         // A counter of -1 means that no link has been taken yet; a request steps it before use,
         // so the first one lands on index 0.
         EXPECT_EQ(data[0].interstitialFileCounter, -1);
         EXPECT_EQ(data[0].interstitialVideoCounter, -1);
         EXPECT_EQ(data[0].videoFileCounter, -1);
       }},
      {"an empty catalogue",
       {},
       {},
       {Link(12, AdTypes::ICON, "12/icon.png")},
       {},
       {},
       {},
       {},
       [](const auto& data) { EXPECT_TRUE(data.empty()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds over the previous case. The empty catalogue comes last, after a case that filled
    // several lists, so it also shows that they are cleared.
    ads->BuildCatalogue(c.projects, c.promos, c.links);
    EXPECT_TRUE(ads->isInitialized);
    EXPECT_EQ(ads->projects, c.projects);
    EXPECT_EQ(ads->IconAds, c.icon);
    EXPECT_EQ(ads->BannerAds, c.icon);
    EXPECT_EQ(ads->InterstitialAds, c.interstitial);
    EXPECT_EQ(ads->NativeAds, c.interstitial);
    EXPECT_EQ(ads->VideoAds, c.video);
    EXPECT_EQ(ads->InterstitialVideoAds, c.interstitialVideo);
    EXPECT_EQ(ads->NativeVideoAds, c.interstitialVideo);
    c.check(ads->adData);
  }
}

// The lookups need no built catalogue. The records of other projects and kinds are mixed in
// between, so a result in the right order shows that filtering keeps the input's order.
TEST_F(CatalogueTest, LinksAndPromoMessagesAreThoseOfTheProjectAndKindInOrder) {
  const std::vector<CrossPromoURL> links = {
      Link(12, AdTypes::INTERSTITIAL, "12/a.jpg"), Link(13, AdTypes::INTERSTITIAL, "13/a.jpg"),
      Link(12, AdTypes::VIDEO, "12/v.mp4"), Link(12, AdTypes::INTERSTITIAL, "12/b.jpg")};
  EXPECT_EQ(VarnelAds::GetLinks(12, 2, links), (std::vector<std::string>{"12/a.jpg", "12/b.jpg"}));
  // Kind 7 is absent for project 12, and project 14 has no records at all; both give an empty
  // vector, where GetPromoMessages gives an unset optional.
  EXPECT_TRUE(VarnelAds::GetLinks(12, 7, links).empty());
  EXPECT_TRUE(VarnelAds::GetLinks(14, 2, links).empty());

  const std::vector<PromoText> promos = {{12, "A"}, {13, "B"}, {12, ""}};
  EXPECT_EQ(VarnelAds::GetPromoMessages(12, promos), (std::vector<std::string>{"A", ""}));
  EXPECT_FALSE(VarnelAds::GetPromoMessages(14, promos));
}

TEST_F(CatalogueTest, PromoTextIsOneOfTheProjectsMessagesOrEmpty) {
  ads->BuildCatalogue({12, 13}, {{12, "A"}, {12, "B"}},
                      {Link(12, AdTypes::ICON, "12/i.png"), Link(13, AdTypes::ICON, "13/i.png")});
  std::set<std::string> seen;
  // With two equally likely messages, the chance that 50 draws miss one of them is 2 × 0.5^50,
  // about 2 in 10^15, so the random pick does not make the test flaky.
  for (int draw = 0; draw < 50; ++draw) seen.insert(ads->GetPromoText(0));
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));
  // The argument is a position in adData: 0 is project 12 and 1 is project 13.
  EXPECT_EQ(ads->GetPromoText(1), "");  // no messages
  EXPECT_EQ(ads->GetPromoText(2), "");  // past the catalogue
  // A current position such as currentIcon is -1 until a first request, so this index has to be
  // answered too.
  EXPECT_EQ(ads->GetPromoText(-1), "");
}

}  // namespace
}  // namespace hunt::test_houseads
