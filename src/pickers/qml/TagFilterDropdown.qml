import QtQuick
import VelbraZevi

// Tags (or statuses) of a list: `items` are tag maps {id, name, colorOption};
// `selection` the chosen identifiers, the sentinel standing for "no tag".
//
//   TagFilterDropdown {
//       title: "Tags"; items: tags; itemCounts: counts
//       selection: contentView.lists.selectedClientTagFilter
//       onEdited: (ids) => contentView.lists.selectedClientTagFilter = ids
//   }
FilterDropdown {
    objectName: "tagFilterDropdown"
    kind: "tag"
    title: "Tags"
    sentinelID: "00000000-0000-0000-0000-000000000001"
    noItemLabel: "Sans tag"
    noItemIcon: "tag.slash"
}
