// Which hours a joined post is held with, worked out as the engine works it
// out at load from the description this model writes, so that a page can
// refuse a join the engine would refuse and take every join it would take.
//
// The description gives every post's hours in teacher and post order, each
// followed by its laboratory hours, then its conversation hours; each of
// those hours goes to the nearest earlier hour of the same subject in the
// class that has none yet, so a post's last hours are the ones with a lab or
// conversation partner. A joined hour then takes, in order, the hours of its
// subject in the joined class that no hour of its own class and subject has
// taken yet. The two are held at once: a teacher who teaches one and is the
// partner of the other would be in two places.
//
// A subject pair ("fa Sottogruppo con") near the join moves hours into a
// subgroup before the engine joins them; there the answer is "nobody", the
// engine being left to judge.
//
// Workload: one pass over every post's hours (500 teachers x 40 posts of at
// most a few hours), once per choice on a page.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "schooldata/model_utilities.h"

namespace {

struct Hour {
  int teacher;
  int class_index;
  int subject;
  int joined;       // class index, -1 none
  int second = -1;  // the lab or conversation partner who is another teacher, -1 none
  bool has_part = false;
  bool current = false;  // an hour of the post asked about
};

int post_count(const UiTeacher& t) { return int(std::min<std::uint32_t>(+t.post_count, kUiMaxPosts)); }

// The partner's hours go to the nearest earlier hours of the subject in the
// class that have no part yet; hours that find none are the engine's error.
void give_part(std::vector<Hour>& hours, const UiTeachingPost& post, int count, int second) {
  for (int n = 0; n < count; ++n) {
    for (auto it = hours.rbegin(); it != hours.rend(); ++it) {
      if (it->class_index != post.class_index || it->subject != post.subject || it->has_part) continue;
      it->has_part = true;
      it->second = second;
      break;
    }
  }
}

// The hours as the description writer gives them, `joined` standing for
// the joined class of the post asked about.
std::vector<Hour> school_hours(int teacher, int post_index, int joined) {
  std::vector<Hour> hours;
  const int teachers = og_teacher_count();
  const int classes = og_class_count();
  for (int t = 0; t < teachers; ++t) {
    const UiTeacher& owner = g_ui_teachers[t];
    for (int p = 0; p < post_count(owner); ++p) {
      const UiTeachingPost& post = owner.posts[p];
      if (post.copy || post.own.hours < 1 || post.class_index < 0 || post.class_index >= classes) continue;
      const bool current = t == teacher && p == post_index;
      int own_joined = current ? joined : post.own.joined_class;
      if (own_joined >= classes) own_joined = -1;
      for (int n = 0; n < post.own.hours; ++n)
        hours.push_back(Hour{t, post.class_index, post.subject, own_joined, -1, false, current});
      int partner = post.partner < 0 && (post.lab >= 0 || post.conversation_subject >= 0) ? t : post.partner;
      if (partner < 0 || partner >= teachers) continue;
      int shared = std::min<int>(post.partner_part.hours, post.own.hours);
      // A teacher who is his own lab partner holds those hours as himself.
      if (post.lab >= 0) give_part(hours, post, shared, partner == t ? -1 : partner);
      if (post.conversation_subject >= 0 && partner != t) give_part(hours, post, shared, partner);
    }
  }
  return hours;
}

// A subject pair in the class or the joined class that touches the subject.
bool pair_near(int subject, int class_index, int joined) {
  for (int t = 0; t < og_teacher_count(); ++t) {
    const UiTeacher& owner = g_ui_teachers[t];
    for (int p = 0; p < post_count(owner); ++p) {
      const UiTeachingPost& post = owner.posts[p];
      if (post.copy || post.own.subgroup_subject < 0) continue;
      if (post.class_index != class_index && post.class_index != joined) continue;
      if (post.subject == subject || post.own.subgroup_subject == subject) return true;
    }
  }
  return false;
}

}  // namespace

int og_joined_hours_partner_conflict(int teacher, int post_index, int joined_class) {
  if (teacher < 0 || teacher >= og_teacher_count() || post_index < 0 ||
      post_index >= post_count(g_ui_teachers[teacher]) || joined_class < 0 || joined_class >= og_class_count())
    return -1;
  const UiTeachingPost& asked = g_ui_teachers[teacher].posts[post_index];
  if (asked.copy || pair_near(asked.subject, asked.class_index, joined_class)) return -1;
  std::vector<Hour> hours = school_hours(teacher, post_index, joined_class);
  // Per joined hour's (class, subject): how far its candidates are taken,
  // and per hour which (class, subject) took it.
  std::map<std::tuple<int, int, int>, std::size_t> cursors;
  std::vector<std::set<std::pair<int, int>>> taken(hours.size());
  std::map<std::pair<int, int>, std::vector<int>> candidates;  // (subject, class) -> hours
  for (int m = 0; m < int(hours.size()); ++m) candidates[{hours[m].subject, hours[m].class_index}].push_back(m);
  for (int i = 0; i < int(hours.size()); ++i) {
    const Hour& hour = hours[i];
    if (hour.joined < 0) continue;
    const std::pair<int, int> key{hour.class_index, hour.subject};
    const std::vector<int>& list = candidates[{hour.subject, hour.joined}];
    std::size_t& cursor = cursors[{hour.class_index, hour.subject, hour.joined}];
    while (cursor < list.size() && taken[std::size_t(list[cursor])].count(key)) ++cursor;
    int partner = -1;
    for (std::size_t c = cursor; c < list.size() && partner < 0; ++c)
      if (list[c] != i && !taken[std::size_t(list[c])].count(key)) partner = list[c];
    if (partner < 0) continue;
    taken[std::size_t(partner)].insert(key);
    if (!hour.current) continue;
    const Hour& other = hours[std::size_t(partner)];
    if (other.second >= 0 && other.second == hour.teacher) return hour.teacher;
    if (hour.second >= 0 && hour.second == other.teacher) return other.teacher;
  }
  return -1;
}
