import type { FormEvent } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { primaryButtonClass } from "../../ui/styles";

interface CodeStepProps {
  email: string;
  code: string;
  onCodeChange: (value: string) => void;
  rememberDevice: boolean;
  onRememberChange: (remember: boolean) => void;
  busy: boolean;
  message: string;
  resent: boolean;
  onSubmit: (event: FormEvent) => void;
  onBack: () => void;
  onResend: () => void;
}

/** Second step of the sign-in: the code the server sent by e-mail. */
export function CodeStep(props: CodeStepProps) {
  const t = useTranslate();
  return (
    <form className="space-y-3" onSubmit={props.onSubmit} noValidate>
      <p className="text-sm text-neutral-600 dark:text-neutral-300">
        {t("Enviamos um código para")} <strong>{props.email}</strong>
        {". "}
        {t("Digite-o abaixo para entrar.")}
      </p>
      <input
        name="code"
        inputMode="numeric"
        autoComplete="one-time-code"
        maxLength={6}
        placeholder="000000"
        aria-label={t("Código de verificação")}
        autoFocus
        value={props.code}
        onChange={(e) => props.onCodeChange(e.target.value)}
        className="w-full rounded-md border border-neutral-300 bg-white px-3 py-2 text-center font-mono text-lg tracking-[0.5em] text-neutral-900 outline-none focus:border-violet-500 dark:border-neutral-700 dark:bg-neutral-900 dark:text-neutral-100"
      />
      <label className="flex items-center gap-2 text-sm text-neutral-600 dark:text-neutral-300">
        <input type="checkbox" checked={props.rememberDevice} onChange={(e) => props.onRememberChange(e.target.checked)} />
        {t("Lembrar este dispositivo por 30 dias")}
      </label>
      {props.message ? (
        <p role="alert" className="text-sm text-red-600 dark:text-red-400">
          {props.message}
        </p>
      ) : (
        props.resent && (
          <p role="status" className="text-sm text-emerald-700 dark:text-emerald-400">
            {t("Código reenviado.")}
          </p>
        )
      )}
      <button type="submit" disabled={props.busy} className={`w-full ${primaryButtonClass}`}>
        {props.busy ? t("Verificando…") : t("Entrar")}
      </button>
      <div className="flex justify-between text-sm">
        <button type="button" onClick={props.onBack} className="text-neutral-500 hover:underline">
          {t("Voltar")}
        </button>
        <button type="button" onClick={props.onResend} className="text-violet-600 hover:underline">
          {t("Reenviar código")}
        </button>
      </div>
    </form>
  );
}
