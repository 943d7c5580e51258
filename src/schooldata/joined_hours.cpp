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
// The same test over every joined post of the school guards the pages where
// a join made earlier can be met later: a teacher made the lab or
// conversation partner of the subject in the joined class, a post's hours,
// subject or class changed. A change that brings such a join is undone
// there, and a save that keeps one says so.
//
// Workload: one pass over every post's hours (500 teachers x 40 posts of at
// most a few hours), once per choice on a page, and once per joined post of
// the school for the whole-school test (joined posts are few).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "schooldata/model_utilities.h"
#include "shell/message_box.h"

namespace {

struct Hour {
  int teacher;
  int class_index;
  int subject;
  int joined;       // class index, -1 none
  int second = -1;  // the lab or conversation partner who is another teacher, -1 none
  bool has_part = false;
  bool current = false;  // an hour of a post asked about
  int post = -1;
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
// the joined class of the post asked about; with no post asked about
// (`teacher` -1), every joined post's hours are asked about.
std::vector<Hour> school_hours(int teacher, int post_index, int joined) {
  std::vector<Hour> hours;
  const int teachers = og_teacher_count();
  const int classes = og_class_count();
  for (int t = 0; t < teachers; ++t) {
    const UiTeacher& owner = g_ui_teachers[t];
    for (int p = 0; p < post_count(owner); ++p) {
      const UiTeachingPost& post = owner.posts[p];
      if (post.copy || post.own.hours < 1 || post.class_index < 0 || post.class_index >= classes) continue;
      const bool asked = t == teacher && p == post_index;
      int own_joined = asked ? joined : post.own.joined_class;
      if (own_joined >= classes) own_joined = -1;
      const bool current = asked || (teacher < 0 && own_joined >= 0);
      for (int n = 0; n < post.own.hours; ++n)
        hours.push_back(Hour{t, post.class_index, post.subject, own_joined, -1, false, current, p});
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

// Joins each joined hour to its hour of the joined class as the engine does
// and calls `found(hour, teacher in two places)` for each hour asked about
// that would put a teacher in two places, while it returns true.
void walk_joins(const std::vector<Hour>& hours, const std::function<bool(const Hour&, int)>& found) {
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
    int shared = -1;
    if (other.second >= 0 && other.second == hour.teacher)
      shared = hour.teacher;
    else if (hour.second >= 0 && hour.second == other.teacher)
      shared = other.teacher;
    if (shared >= 0 && !found(hour, shared)) return;
  }
}

}  // namespace

int og_joined_hours_partner_conflict(int teacher, int post_index, int joined_class) {
  if (teacher < 0 || teacher >= og_teacher_count() || post_index < 0 ||
      post_index >= post_count(g_ui_teachers[teacher]) || joined_class < 0 || joined_class >= og_class_count())
    return -1;
  const UiTeachingPost& asked = g_ui_teachers[teacher].posts[post_index];
  if (asked.copy || pair_near(asked.subject, asked.class_index, joined_class)) return -1;
  int shared = -1;
  walk_joins(school_hours(teacher, post_index, joined_class), [&](const Hour&, int who) {
    shared = who;
    return false;
  });
  return shared;
}

namespace {

// %1$s teacher who would be in two places, %2$s the post's teacher, %3$s its
// subject, %4$s its class, %5$s the joined class.
const MlText kConflictRefused = {
    {"Classe abbinata dove lo stesso Professore \xE8 compresente nella stessa materia (%1$s): la cattedra di "
     "%3$s di %2$s in %4$s \xE8 abbinata alla classe %5$s, e le ore abbinate cadrebbero insieme alle ore di "
     "Laboratorio o Conversazione di %1$s. Modifica non eseguita.",
     "Gekoppelte Klasse, in der derselbe Lehrer im selben Fach mitunterrichtet (%1$s): der Lehrauftrag %3$s von "
     "%2$s in %4$s ist mit der Klasse %5$s gekoppelt, und die gekoppelten Stunden fielen mit den Labor- oder "
     "Konversationsstunden von %1$s zusammen. \xC4nderung nicht ausgef\xFChrt.",
     "Joined class where the same teacher also teaches the same subject as co-teacher (%1$s): the post of %3$s "
     "of %2$s in %4$s is joined with class %5$s, and the joined hours would fall together with the laboratory "
     "or conversation hours of %1$s. The change was not made."}};
const MlText kConflictSaved = {
    {"Classe abbinata dove lo stesso Professore \xE8 compresente nella stessa materia (%1$s): la cattedra di "
     "%3$s di %2$s in %4$s \xE8 abbinata alla classe %5$s, e le ore abbinate cadrebbero insieme alle ore di "
     "Laboratorio o Conversazione di %1$s. I dati sono salvati, ma il calcolo dell'orario rifiuter\xE0 la "
     "scuola finch\xE9 l'abbinamento (7 Vincoli cattedre) o le ore in compresenza non saranno cambiati.",
     "Gekoppelte Klasse, in der derselbe Lehrer im selben Fach mitunterrichtet (%1$s): der Lehrauftrag %3$s von "
     "%2$s in %4$s ist mit der Klasse %5$s gekoppelt, und die gekoppelten Stunden fielen mit den Labor- oder "
     "Konversationsstunden von %1$s zusammen. Die Daten sind gespeichert, aber die Stundenplanberechnung wird "
     "die Schule ablehnen, bis die Kopplung (7) oder die Stunden mit zweitem Lehrer ge\xE4ndert sind.",
     "Joined class where the same teacher also teaches the same subject as co-teacher (%1$s): the post of %3$s "
     "of %2$s in %4$s is joined with class %5$s, and the joined hours would fall together with the laboratory "
     "or conversation hours of %1$s. The data are saved, but the timetable computation will refuse the school "
     "until the join (7) or the co-teaching hours are changed."}};

std::string name_field(const char* field) { return std::string(field, strnlen(field, kUiNameSize - 1)); }

}  // namespace

// One walk for every joined post at once: each post's first such hour, as
// the post's own question would find it.
std::vector<OgJoinConflict> og_joined_hours_conflicts() {
  std::vector<OgJoinConflict> found;
  walk_joins(school_hours(-1, -1, -1), [&](const Hour& hour, int shared) {
    const UiTeachingPost& post = g_ui_teachers[hour.teacher].posts[hour.post];
    for (const OgJoinConflict& c : found)
      if (c.teacher == hour.teacher && c.post == hour.post) return true;
    if (!pair_near(post.subject, post.class_index, hour.joined))
      found.push_back({hour.teacher, hour.post, post.class_index, post.subject, hour.joined, shared});
    return true;
  });
  std::sort(found.begin(), found.end(), [](const OgJoinConflict& a, const OgJoinConflict& b) {
    return std::pair(a.teacher, a.post) < std::pair(b.teacher, b.post);
  });
  return found;
}

std::string og_joined_hours_conflict_text(const OgJoinConflict& c, bool refused) {
  auto teacher = [](int t) { return t >= 0 && t < og_teacher_count() ? name_field(g_ui_teachers[t].name) : "?"; };
  std::string subject =
      c.subject >= 0 && c.subject < og_subject_count() ? name_field(g_ui_structure.subjects[c.subject].name) : "?";
  std::string class_label = og_class_label(c.class_index);
  std::string joined_label = og_class_label(c.joined);
  char message[1200];
  std::snprintf(message, sizeof message, (refused ? kConflictRefused : kConflictSaved).Get(),
                teacher(c.shared).c_str(), teacher(c.teacher).c_str(), subject.c_str(), class_label.c_str(),
                joined_label.c_str());
  return message;
}

namespace {

// The first refused join of `after` that `before` does not hold (one that
// stood before is no news), or null.
const OgJoinConflict* first_news(const std::vector<OgJoinConflict>& before, const std::vector<OgJoinConflict>& after) {
  for (const OgJoinConflict& now : after)
    if (std::find(before.begin(), before.end(), now) == before.end()) return &now;
  return nullptr;
}

}  // namespace

OgPostsSnapshot::OgPostsSnapshot()
    : m_teachers(g_ui_teachers, g_ui_teachers + og_teacher_count()),
      m_structure(std::make_unique<UiSchoolStructure>(g_ui_structure)),
      m_settings(std::make_unique<UiSchoolSettings>(g_ui_settings)) {}

OgPostsSnapshot::~OgPostsSnapshot() = default;

void OgPostsSnapshot::Restore() const {
  std::copy(m_teachers.begin(), m_teachers.end(), g_ui_teachers);
  g_ui_structure = *m_structure;
  g_ui_settings = *m_settings;
}

std::vector<OgJoinConflict> og_joined_hours_conflicts_after(const std::function<void()>& change) {
  const OgPostsSnapshot school;
  change();
  std::vector<OgJoinConflict> after = og_joined_hours_conflicts();
  school.Restore();
  return after;
}

bool og_tell_joined_hours_news(const std::vector<OgJoinConflict>& before, const std::vector<OgJoinConflict>& after) {
  const OgJoinConflict* news = first_news(before, after);
  if (news) ui_message_box(og_joined_hours_conflict_text(*news, true).c_str());
  return news != nullptr;
}

OgJoinedHoursGuard::OgJoinedHoursGuard() : m_before(og_joined_hours_conflicts()) {}

bool OgJoinedHoursGuard::Undo() {
  const std::vector<OgJoinConflict> now = og_joined_hours_conflicts();
  const OgJoinConflict* news = first_news(m_before, now);
  if (!news) return false;
  // The text is made while the change stands: it names the post as the
  // change left it.
  std::string told = og_joined_hours_conflict_text(*news, true);
  m_school.Restore();
  ui_message_box(told.c_str());
  return true;
}
