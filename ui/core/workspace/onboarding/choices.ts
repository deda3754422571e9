import { translate } from "../../i18n/translate";

/** The three ways a new account can start. */
export type OnboardingChoice = "AGENCY" | "COLLABORATOR" | "FREELANCER";

export const ONBOARDING_CHOICES: readonly OnboardingChoice[] = ["AGENCY", "COLLABORATOR", "FREELANCER"];

export function choiceTitle(choice: OnboardingChoice): string {
  if (choice === "AGENCY") return translate("Empresa");
  if (choice === "COLLABORATOR") return translate("Colaborador");
  return translate("Freelancer");
}

export function choiceDescription(choice: OnboardingChoice): string {
  if (choice === "AGENCY") return translate("Criar um workspace para sua empresa ou agencia.");
  if (choice === "COLLABORATOR") return translate("Entrar em uma empresa existente usando um convite.");
  return translate("Criar seu perfil de trabalho independente.");
}
