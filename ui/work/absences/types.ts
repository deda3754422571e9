export type AbsenceStatus = "REQUESTED" | "APPROVED" | "REJECTED";

export interface Absence {
  id: string;
  userId: string;
  /** The member's name as the server knows it; the page falls back to the members list. */
  userName?: string | null;
  startDate: string;
  endDate: string;
  reason?: string | null;
  status: AbsenceStatus | string;
}

export interface Substitute {
  userId: string;
  name: string;
  matchedSkill?: string | null;
}

export interface ImpactedTask {
  taskId: string;
  title: string;
  urgency?: string | null;
  dueAt?: string | null;
  status: string;
  requiredSkill?: string | null;
  suggestedSubstitutes: Substitute[];
}

export interface AbsenceImpact {
  tasks: ImpactedTask[];
}

export interface Reassignment {
  taskId: string;
  newAssigneeUserId: string;
}

export interface NewAbsence {
  startDate: string;
  endDate: string;
  reason?: string;
}
