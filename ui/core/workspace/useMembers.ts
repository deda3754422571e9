import { useCallback, useEffect, useMemo, useState } from "react";
import { workspaceApi } from "./api";
import { useActiveWorkspaceId } from "./useActiveWorkspaceId";
import { fallbackMember, membersById } from "./members";
import type { Member } from "./types";

const NO_MEMBERS: Member[] = [];

export interface MembersView {
  members: Member[];
  loading: boolean;
  byId: Map<string, Member>;
  /** The member with this id, or a fallback record built from the id. */
  person: (id: string) => Member;
}

/**
 * The members of a workspace (the active one when none is given), loaded when
 * first shown and again when the workspace changes. Failures leave the list empty.
 */
export function useMembers(workspaceId?: string): MembersView {
  const activeId = useActiveWorkspaceId();
  const id = workspaceId ?? activeId;
  const [loaded, setLoaded] = useState<{ id: string | undefined; members: Member[] }>({ id: undefined, members: NO_MEMBERS });

  useEffect(() => {
    if (!id) return;
    let current = true;
    workspaceApi
      .listMembers(id)
      .then((members) => current && setLoaded({ id, members }))
      .catch(() => current && setLoaded({ id, members: NO_MEMBERS }));
    return () => {
      current = false;
    };
  }, [id]);

  // An answer for a previous workspace is never shown for the new one.
  const members = id && loaded.id === id ? loaded.members : NO_MEMBERS;
  const loading = id !== undefined && loaded.id !== id;
  const byId = useMemo(() => membersById(members), [members]);
  const person = useCallback((memberId: string) => byId.get(memberId) ?? fallbackMember(memberId), [byId]);
  return { members, loading, byId, person };
}
